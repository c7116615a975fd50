// xprobe: the screen reader of the end-to-end tests, for scripts and humans.
//   xprobe pixel X Y [X Y ...]     RRGGBB of root pixels, one per line
//   xprobe shot FILE.png [X Y W H] screenshot of the screen or a part of it
//   xprobe geometry WINDOW         "X Y W H" of a window's inside on the root
//   xprobe find TEXT [MS]          ids of mapped windows whose title contains
//                                  TEXT, waiting up to MS ms for one (exit 1: none)
//   xprobe close WINDOW            ask the window to close (WM_DELETE_WINDOW)
//   xprobe drop X Y FILE...        drag the files (absolute paths) from the
//                                  desktop and drop them at the root point (XDND)
//   xprobe clipboard               the CLIPBOARD selection's text (exit 1: none)
#include "xprobe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    try {
        std::string cmd = argc > 1 ? argv[1] : "";
        e2e::XProbe x;
        if (cmd == "pixel" && argc >= 4 && argc % 2 == 0) {
            for (int i = 2; i + 1 < argc; i += 2)
                std::printf("%s\n", e2e::HexColour(x.Pixel(std::atoi(argv[i]), std::atoi(argv[i + 1]))).c_str());
            return 0;
        }
        if (cmd == "shot" && (argc == 3 || argc == 7)) {
            bool ok = argc == 3 ? x.Screenshot(argv[2])
                                : x.Screenshot(argv[2], std::atoi(argv[3]), std::atoi(argv[4]),
                                               std::atoi(argv[5]), std::atoi(argv[6]));
            return ok ? 0 : 1;
        }
        if (cmd == "geometry" && argc == 3) {
            e2e::Geometry g;
            if (!x.WindowGeometry(std::strtoul(argv[2], nullptr, 0), g))
                return 1;
            std::printf("%d %d %d %d\n", g.x, g.y, g.width, g.height);
            return 0;
        }
        if (cmd == "find" && (argc == 3 || argc == 4)) {
            auto deadline = std::chrono::steady_clock::now() +
                            std::chrono::milliseconds(argc == 4 ? std::atoi(argv[3]) : 0);
            for (;;) {
                auto ids = x.FindWindows(argv[2]);
                for (unsigned long id : ids)
                    std::printf("%lu\n", id);
                if (!ids.empty())
                    return 0;
                if (std::chrono::steady_clock::now() >= deadline)
                    return 1;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        if (cmd == "close" && argc == 3)
            return x.RequestClose(std::strtoul(argv[2], nullptr, 0)) ? 0 : 1;
        if (cmd == "drop" && argc >= 5) {
            std::string why;
            if (x.DropFiles(std::vector<std::string>(argv + 4, argv + argc), std::atoi(argv[2]), std::atoi(argv[3]),
                            &why))
                return 0;
            std::fprintf(stderr, "xprobe: %s\n", why.c_str());
            return 1;
        }
        if (cmd == "clipboard" && argc == 2) {
            std::string text;
            if (!x.ClipboardText(&text))
                return 1;
            std::fwrite(text.data(), 1, text.size(), stdout);
            return 0;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "xprobe: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: xprobe pixel X Y... | shot FILE [X Y W H] | geometry WIN | find TEXT [MS] | close WIN"
                         " | drop X Y FILE... | clipboard\n");
    return 2;
}
