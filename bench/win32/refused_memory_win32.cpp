// The graph object's memory on Windows after a refused file of many records
// and the next load: what a window that had one refused keeps from then on.
//   refused_memory_win32.exe FOLDER [RECORDS]   (the file is written into FOLDER)
#include "bench_clock.h"

#include <SarvTree.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: refused_memory_win32 FOLDER [RECORDS]\n");
        return 2;
    }
    const long records = argc > 2 ? std::atol(argv[2]) : 9000000;
    const std::string big = std::string(argv[1]) + "/refused.in", small = std::string(argv[1]) + "/triangle.in";
    {
        std::ofstream out(big, std::ios::binary);
        const std::string block = [] {
            std::string b;
            for (int i = 0; i < 10000; i++)
                b += "0 1 5\n";
            return b;
        }();
        for (long i = 0; i < records / 10000; i++)
            out << block;
        out << "0 1 x\n";   // refused at its last record
        std::ofstream(small, std::ios::binary) << "0 1 5\n1 2 3\n0 2 4\n";
    }
    CSarvTree tree;
    tree.Reset();
    const double idle = bench::PrivateMiB();
    const bool refused = !tree.Load(CString(big.c_str()));
    const double afterRefused = bench::PrivateMiB();
    tree.Reset();
    const bool loaded = tree.Load(CString(small.c_str()));
    const double afterTriangle = bench::PrivateMiB();
    std::remove(big.c_str());
    std::remove(small.c_str());
    if (!refused || !loaded) {
        std::fprintf(stderr, "the files did not load as meant\n");
        return 1;
    }
    std::printf("private memory: %.1f MiB idle, %.1f MiB after %ld records refused, %.1f MiB once the triangle "
                "is loaded\n",
                idle, afterRefused, records, afterTriangle);
    return 0;
}
