// The page side's language rule (framework/ports/web/fw_web_language.js),
// which a page's head runs before the module loads, against the framework's
// own (fw::sys::ChooseLanguage, printed by the web build's language_choice):
// one table of cases through both, so that the page and the program never
// choose apart.
//
//   SARV_LANGUAGE_CHOICE=build-web/tests/web/language_choice.js node tests/web/language_rule_test.mjs
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import vm from "node:vm";

const rule = path.join(path.dirname(fileURLToPath(import.meta.url)), "../../framework/ports/web/fw_web_language.js");
assert.ok(process.env.SARV_LANGUAGE_CHOICE, "SARV_LANGUAGE_CHOICE must name the build's language_choice.js");

const SARV = ["ru", "en"];
// [what, option, preferred, available, chosen ("" for none)]
const cases = [
  ["nothing preferred", "", [], SARV, ""],
  ["a browser's tags", "", ["en-US", "ru"], SARV, "en"],
  ["past a language not had", "", ["de-DE", "uk-UA", "en-GB"], SARV, "en"],
  ["none of them had", "", ["uk-UA", "de"], SARV, ""],
  ["capitals", "", ["EN"], SARV, "en"],
  ["a locale", "", ["ru_RU.UTF-8"], SARV, "ru"],
  ["a modifier", "", ["en@quot"], SARV, "en"],
  ["locales that name no language", "", ["C", "POSIX", "C.UTF-8", "en"], SARV, "en"],
  ["names that are not codes", "", ["e", "english", "1n", "-en", " en", "en1", "r\u00fc"], SARV, ""],
  ["an empty name", "", ["", "ru"], SARV, "ru"],
  ["the option first", "en", ["ru"], SARV, "en"],
  ["an option not had", "de", ["en-GB"], SARV, "en"],
  ["an option of no language", "C", ["en-GB"], SARV, "en"],
  ["three letters", "", ["fil-PH"], ["fil", "en"], "fil"],
  // A letter outside Latin that small letters would turn into one.
  ["a Kelvin sign", "", ["\u212Aa"], ["ka", "en"], ""],
  ["the preferred order, not the available", "", ["ru", "en"], ["en", "ru"], "ru"],
  ["nothing available", "", ["en-US"], [], ""],
];

test("the page side chooses the language the framework chooses", () => {
  const context = {};
  vm.createContext(context);
  vm.runInContext(readFileSync(rule, "utf8") + "\nthis.rule = fwWebLanguage;", context);
  for (const c of cases)
    assert.ok(!`${c[1]}${c[2]}${c[3]}`.includes("|") && ![...c[2], ...c[3]].some((n) => n.includes(",")), c[0]);
  const framework = execFileSync(process.execPath,
    [process.env.SARV_LANGUAGE_CHOICE, ...cases.map((c) => `${c[1]}|${c[2].join(",")}|${c[3].join(",")}`)],
    { encoding: "utf8" }).split("\n");
  cases.forEach(([what, option, preferred, available, chosen], i) => {
    assert.equal(framework[i], chosen, `the framework: ${what}`);
    assert.equal(context.rule.choose(option, preferred, available), chosen, `the page side: ${what}`);
  });
});
