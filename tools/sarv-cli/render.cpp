// sarv-cli render FILE [--step K] --out OUT.png|OUT.svg: the window's graph
// area after K presses of ">>", drawn by the window's own drawing code.
#include "SarvLayout.h"
#include "commands.h"
#include "graphfile.h"

#include <fw/canvas.h>
#include <fw/gdi.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace sarvcli {

namespace {

bool EndsWith(const std::string& s, const char* suffix)
{
    std::size_t n = std::char_traits<char>::length(suffix);
    return s.size() >= n && strcasecmp(s.c_str() + s.size() - n, suffix) == 0;
}

bool ParseStep(const std::string& text, int& step)
{
    if (text.empty() || text.size() > 6)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    step = std::atoi(text.c_str());
    return true;
}

}  // namespace

int RunRender(const std::vector<std::string>& args)
{
    std::string file, out;
    int step = 0;
    bool haveStep = false, haveOut = false;
    for (std::size_t i = 0; i < args.size(); i++) {
        const std::string& a = args[i];
        if (a == "--step" || a == "--out") {
            if (i + 1 == args.size())
                return UsageError("после «" + a + "» нужно значение");
            const std::string& value = args[++i];
            if (a == "--step") {
                if (haveStep)
                    return UsageError("ключ «--step» указан дважды");
                if (!ParseStep(value, step))
                    return UsageError("число шагов должно быть целым неотрицательным числом: «" + value + "»");
                haveStep = true;
            } else {
                if (haveOut)
                    return UsageError("ключ «--out» указан дважды");
                out = value;
                haveOut = true;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            return UsageError("неизвестный ключ «" + a + "»");
        } else if (!file.empty()) {
            return UsageError("нужен ровно один файл графа");
        } else {
            file = a;
        }
    }
    if (file.empty())
        return UsageError("не указан файл графа");
    if (!haveOut)
        return UsageError("не указан выходной файл («--out КАРТИНКА.png» или «.svg»)");
    const bool svg = EndsWith(out, ".svg");
    if (!svg && !EndsWith(out, ".png"))
        return UsageError("выходной файл должен оканчиваться на .png или .svg: «" + out + "»");

    CSarvTree tree;
    const Diagnosis d = LoadGraph(file, tree);
    const bool loaded = d.problem == Problem::None;

    fw::Canvas canvas(kClientSize.cx, kClientSize.cy);
    {
        CBrush brush(kGraphBackColor);
        CClientDC dc(&canvas);
        dc.FillRect(&kGraphArea, &brush);
    }
    if (loaded) {
        int pressed = 0;
        while (pressed < step) {
            pressed++;
            if (!tree.StepForward())
                break;   // ">>" is disabled from here on
        }
        if (pressed < step)
            std::fprintf(stderr, "sarv-cli: построение заканчивается на шаге %d, показан этот шаг\n", pressed);
        tree.Draw(&canvas, kGraphCenter.x, kGraphCenter.y, kGraphRadius);
    } else {
        tree.DrawMessage(kInputErrorText, &canvas, kMessageRect);
        std::fprintf(stderr, "%s\n", FormatDiagnosis(file, d).c_str());
    }

    std::string error;
    const bool saved = svg ? canvas.SaveSvg(out, kGraphArea, &error) : canvas.SavePng(out, kGraphArea, &error);
    if (!saved) {
        std::fprintf(stderr, "sarv-cli: не удалось записать «%s»: %s\n", out.c_str(), error.c_str());
        return 3;
    }
    return loaded ? 0 : 1;
}

}  // namespace sarvcli
