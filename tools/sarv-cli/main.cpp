// sarv-cli: checks and traces graph files without a window.
#include "commands.h"

#include <fw/host.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace sarvcli {

namespace {

const Command kCommands[] = {
    {"check", "ФАЙЛ", "проверить файл графа и указать первую ошибку", RunCheck},
    {"trace", "[--json] ФАЙЛ", "показать построение остовного дерева по шагам", RunTrace},
    {"render", "ФАЙЛ [--step K] --out КАРТИНКА.png|.svg",
     "нарисовать граф, как его показывает окно после K нажатий «>>»", RunRender},
#ifdef SARV_CLI_HANDOUTS
    {"render", "ФАЙЛ --all --out ИМЯ.png|.svg|.gif|.pdf [--delay МС]",
     "всё построение: картинки ИМЯ-00, ИМЯ-01, ..., анимация GIF (пауза МС, по умолчанию 500)\n"
     "      или PDF для печати (страница на шаг)", nullptr},
#else
    // This build has no GIF or PDF writer: it offers none.
    {"render", "ФАЙЛ --all --out ИМЯ.png|.svg", "всё построение: картинки ИМЯ-00, ИМЯ-01, ... (картинка на шаг)",
     nullptr},
#endif
    {"gen", "--vertices N --edges M [--seed S] [--connected] [--unique] [--out ФАЙЛ]",
     "случайный граф для упражнения: N вершин (2–10), M рёбер с весами 1–9; --connected — связный,\n"
     "      --unique — с единственным минимальным остовным деревом", RunGen},
};

void PrintUsage(std::FILE* out)
{
    std::fputs("Использование:\n", out);
    for (const Command& c : kCommands)
        std::fprintf(out, "  sarv-cli %s %s\n      %s\n", c.name, c.synopsis, c.description);
    std::fputs("ФАЙЛ «-» — стандартный ввод. Принимается только обычный файл (не каталог, не канал, не устройство)\n"
               "не больше чем из 10 000 000 троек.\n"
               "Коды выхода: 0 — файл загружен, 1 — файл отвергнут, 2 — неверные аргументы,\n"
               "3 — результат не удалось записать, 4 — внутренняя ошибка.\n", out);
}

// No exception leaves a command: what is left of its work is reported.
Exit Run(const Command& c, const std::vector<std::string>& args)
{
    try {
        return c.run(args);
    } catch (const std::bad_alloc&) {
        std::fflush(stdout);
        std::fprintf(stderr, "sarv-cli: не хватает памяти\n");
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "sarv-cli: внутренняя ошибка: %s\n", e.what());
    }
    return Exit::InternalError;
}

// Output that could not be written (a full disk, a closed pipe) is a failure,
// not a success.
Exit Finish(Exit code)
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "sarv-cli: не удалось вывести результат: %s\n", std::strerror(errno));
        return code == Exit::Ok || code == Exit::Rejected ? Exit::NotWritten : code;
    }
    return code;
}

}  // namespace

Exit UsageError(const std::string& message)
{
    std::fprintf(stderr, "sarv-cli: %s\n", message.c_str());
    PrintUsage(stderr);
    return Exit::BadArguments;
}

}  // namespace sarvcli

int main(int argc, char** argv)
{
    using namespace sarvcli;
    // Only for the system's own texts (the reason a file cannot be opened).
    std::setlocale(LC_ALL, "");
    // Pictures are written without a window: text and files through the
    // painter the window uses on this system, so the pixels are the window's.
    fw::SetPainter(fw::MakeHostPainter());

    if (argc < 2)
        return static_cast<int>(UsageError("не указана команда"));
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUsage(stdout);
        return static_cast<int>(Exit::Ok);
    }
    for (const Command& c : kCommands)
        if (name == c.name && c.run)
            return static_cast<int>(Finish(Run(c, std::vector<std::string>(argv + 2, argv + argc))));
    return static_cast<int>(UsageError("неизвестная команда «" + name + "»"));
}
