// Where Load's bytes come from, with POSIX's FIFOs, sockets, devices and
// memory limits: only regular files, never blocking; the limit
// on records, found while reading; a read error or a failed allocation is a
// refused file.
#include "edges.h"
#include "scratch.h"

#include <GraphFile.h>
#include <SarvTree.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Bytes given in small pieces; then either the end, an error, or the same
// piece again for ever.
class PieceReader : public CGraphReader {
public:
    enum class After { End, Error, Repeat };
    PieceReader(std::string piece, After after, int times = 1) : m_piece(std::move(piece)), m_after(after), m_times(times) {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        if (m_given >= m_times && m_after != After::Repeat) {
            if (m_after == After::Error)
                m_nError = EIO;
            return 0;
        }
        m_given++;
        const std::size_t n = std::min(size, m_piece.size());
        std::memcpy(buffer, m_piece.data(), n);
        bytesGiven += n;
        return n;
    }

    std::size_t bytesGiven = 0;

private:
    std::string m_piece;
    After m_after;
    int m_times;
    int m_given = 0;
};

bool NothingStored(const CSarvTree& t)
{
    for (int i = 0; i < 10; i++)
        for (int j = 0; j < 10; j++)
            if (t.m_nWeight[i][j] != 0)
                return false;
    return t.m_vEdges.empty();
}

TEST(GraphFile, WhatIsNotARegularFileIsRefusedAtOnce)
{
    ScratchDir dir;
    const std::string fifo = (dir.path() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // A listening socket bound to a path.
    const std::string sock = (dir.path() / "sock").string();
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, sock.c_str(), sizeof addr.sun_path - 1);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(s, 1), 0);

    const struct {
        std::string path;
        CGraphFile::Kind kind;
    } cases[] = {
        {fifo, CGraphFile::Kind::Fifo},   // no writer: opening it for reading would wait for one
        {sock, CGraphFile::Kind::Socket},
        {"/dev/null", CGraphFile::Kind::Device},
        {"/dev/zero", CGraphFile::Kind::Device},   // endless
        {dir.path().string(), CGraphFile::Kind::Directory},
        {(dir.path() / "missing").string(), CGraphFile::Kind::Missing},
        {"", CGraphFile::Kind::Missing},
    };
    for (const auto& c : cases) {
        CGraphFile f;
        EXPECT_FALSE(f.Open(c.path.c_str())) << c.path;
        EXPECT_EQ(f.GetKind(), c.kind) << c.path;
        CSarvTree t;
        EXPECT_FALSE(t.Load(CString(c.path))) << c.path;
        EXPECT_TRUE(NothingStored(t)) << c.path;
    }
    close(s);

    CGraphFile f;
    EXPECT_TRUE(f.Open(dir.Write("g.in", "0 1 5").c_str()));
    EXPECT_EQ(f.GetKind(), CGraphFile::Kind::Regular);
    // A symbolic link to a regular file is that file.
    const std::string link = (dir.path() / "link.in").string();
    ASSERT_EQ(symlink((dir.path() / "g.in").c_str(), link.c_str()), 0);
    CSarvTree t;
    EXPECT_TRUE(t.Load(CString(link)));
}

TEST(LoadFrom, RecordLimitIsFoundWhileReading)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t limit;
        bool loads;
        LoadStop stop;
        std::size_t stored;
    };
    const Case cases[] = {
        {"AtTheLimit", "0 1 5 1 2 3 2 3 4", 3, true, LoadStop::None, 3},
        {"OneAbove", "0 1 5 1 2 3 2 3 4 3 4 1", 3, false, LoadStop::TooManyRecords, 3},
        {"BadTripleBeforeTheLimit", "0 1 5 1 1 3 2 3 4 3 4 1", 3, false, LoadStop::SelfLoop, 1},
        {"IncompleteAtTheLimit", "0 1 5 1 2 3 2 3 4 3", 3, false, LoadStop::IncompleteTriple, 3},
        {"Empty", " \n", 3, false, LoadStop::Empty, 0},
    };
    for (const Case& c : cases) {
        PieceReader in(c.bytes, PieceReader::After::End);
        CSarvTree t;
        LoadReport report;
        report.stop = LoadStop::Unreadable;
        EXPECT_EQ(t.LoadFrom(in, &report, c.limit), c.loads) << c.name;
        EXPECT_EQ(report.stop, c.stop) << c.name;
        EXPECT_EQ(t.m_vEdges.size(), c.stored) << c.name;
        EXPECT_EQ(report.records, c.stored) << c.name;
    }

    // An endless input ends at the limit, having read little beyond it.
    PieceReader endless("0 1 5\n", PieceReader::After::Repeat);
    CSarvTree t;
    LoadReport report;
    EXPECT_FALSE(t.LoadFrom(endless, &report, 1000));
    EXPECT_EQ(report.stop, LoadStop::TooManyRecords);
    EXPECT_EQ(t.m_vEdges.size(), 1000u);
    EXPECT_LT(endless.bytesGiven, 1001u * 6 + 16384);
    // The triple over the limit stores nothing: the weights are those of the records.
    EXPECT_EQ(t.m_nWeight[0][1], 5);
}

TEST(LoadFrom, ReadErrorRefusesEvenAfterValidTriples)
{
    PieceReader in("0 1 5 1 2 3 ", PieceReader::After::Error, 3);
    CSarvTree t;
    LoadReport report;
    EXPECT_FALSE(t.LoadFrom(in, &report));
    EXPECT_EQ(report.stop, LoadStop::Unreadable);
    EXPECT_EQ(report.error, EIO);
    EXPECT_FALSE(report.HasPosition());
    EXPECT_EQ(t.m_vEdges.size(), 6u);

    // Pieces that split triples anywhere load like the whole text.
    PieceReader split("0 1", PieceReader::After::End, 1);
    CSarvTree u;
    EXPECT_FALSE(u.LoadFrom(split, &report));
    EXPECT_EQ(report.stop, LoadStop::IncompleteTriple);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__has_feature)
#define SARV_CAN_LIMIT_MEMORY 1
#elif defined(__has_feature)
#if !__has_feature(address_sanitizer) && !defined(__SANITIZE_ADDRESS__)
#define SARV_CAN_LIMIT_MEMORY 1
#endif
#endif

TEST(LoadFrom, FailedAllocationIsARefusedFile)
{
#if !defined(SARV_CAN_LIMIT_MEMORY)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit leaves";
#else
    // In a child with 64 MiB of address space, an endless input cannot reach
    // the record limit: the allocation fails first.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        rlimit lim{64u << 20, 64u << 20};
        setrlimit(RLIMIT_AS, &lim);
        PieceReader endless("0 1 5\n", PieceReader::After::Repeat);
        CSarvTree t;
        LoadReport report;
        const bool loaded = t.LoadFrom(endless, &report);
        _exit(!loaded && report.stop == LoadStop::NoMemory && t.m_nWeight[0][1] == 5 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

}  // namespace
