// sarv-cli render: its arguments, outputs that never leave a truncated file,
// and every state of a construction as numbered pictures, a GIF and a PDF.
#include "run_process.h"
#include "scratch.h"

#include <cairo.h>
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <memory>

namespace {

const std::string kExamples = SARV_EXAMPLES_DIR;

std::string Example(const char* name)
{
    return kExamples + "/" + name + ".in";
}

// Standard output of a shell command, and whether it succeeded.
bool Shell(const std::string& command, std::string& out)
{
    ProcessRun r = RunProcess("/bin/sh", {"-c", command});
    out = r.out;
    return r.exitCode == 0;
}

// Pixels of a PNG as 0xRRGGBB, row by row; empty when it cannot be read.
std::vector<std::uint32_t> PngPixels(const std::string& path, int& width, int& height)
{
    std::vector<std::uint32_t> pixels;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        width = cairo_image_surface_get_width(s);
        height = cairo_image_surface_get_height(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * cairo_image_surface_get_stride(s))[x] &
                                 0xFFFFFF);
    }
    cairo_surface_destroy(s);
    return pixels;
}

TEST(RenderArguments, RefusedRequestsGiveUsageAndWriteNothing)
{
    ScratchDir dir;
    const std::string g = Example("triangle"), out = (dir.path() / "o.png").string();
    const std::vector<std::vector<std::string>> cases = {
        {"render", g},
        {"render", g, "--step", "-1", "--out", out},
        {"render", g, "--step", "1.5", "--out", out},
        {"render", g, "--step", "", "--out", out},
        {"render", g, "--all", "--step", "2", "--out", out},
        {"render", g, "--out", (dir.path() / "o.gif").string()},
        {"render", g, "--out", (dir.path() / "o.pdf").string()},
        {"render", g, "--all", "--delay", "10001", "--out", (dir.path() / "o.gif").string()},
        {"render", g, "--all", "--delay", "-5", "--out", (dir.path() / "o.gif").string()},
        {"render", g, "--delay", "100", "--out", out},
        {"render", g, "--out", (dir.path() / "o.bmp").string()},
        {"render", g, "--all", "--all", "--out", out},
        {"render", g, g, "--out", out},
        {"render", "--out", out, "--", g, "--step"},
    };
    for (const auto& args : cases) {
        CliRun r = RunCli(args);
        std::string shown;
        for (const std::string& a : args)
            shown += a + " ";
        EXPECT_EQ(r.exitCode, 2) << shown;
        EXPECT_EQ(r.err.rfind("sarv-cli: ", 0), 0u) << shown << r.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(RenderArguments, AnyStepCountIsClampedAndDoubleDashEndsOptions)
{
    ScratchDir dir;
    const std::string g = dir.Write("-g.in", ReadAll(Example("triangle")));
    const std::string last = (dir.path() / "last.png").string();
    ASSERT_EQ(RunCli({"render", g, "--step", "3", "--out", last}).exitCode, 0);
    for (const char* step : {"4", "1000000", "99999999999999999999"}) {
        const std::string out = (dir.path() / (std::string("s") + step + ".png")).string();
        CliRun r = RunCli({"render", "--step", step, "--out", out, "--", g});
        EXPECT_EQ(r.exitCode, 0) << step << r.err;
        EXPECT_EQ(ReadAll(out), ReadAll(last)) << step;
        EXPECT_EQ(r.err, "sarv-cli: построение заканчивается на шаге 3, показан этот шаг\n");
    }
}

TEST(RenderOutput, ReplacesAGoodFileWholeAndKeepsItsPermissions)
{
    ScratchDir dir;
    const std::string out = dir.Write("o.png", "an older picture");
    std::filesystem::permissions(out, std::filesystem::perms(0640));
    CliRun r = RunCli({"render", Example("k10"), "--step", "10", "--out", out});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(ReadAll(out), ReadAll(std::string(SARV_GOLDEN_DIR) + "/k10-10.png"));
    EXPECT_EQ(std::filesystem::status(out).permissions(), std::filesystem::perms(0640));
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(RenderOutput, FailureNamesTheCauseAndKeepsTheEarlierFile)
{
    ScratchDir dir;
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    const std::string g = dir.Write("g.in", ReadAll(Example("k10")));
    std::filesystem::permissions(g, std::filesystem::perms(0644));
    const std::filesystem::path locked = dir.path() / "locked";
    std::filesystem::create_directory(locked);
    const std::string good(4455, 'g');

    struct Case {
        const char* name;
        std::vector<std::string> args;  // after the input file
        std::string target;
        RunOptions options;
        std::string cause;
    };
    RunOptions nobody;
    nobody.asNobody = true;
    RunOptions small;
    small.fileSizeLimit = 8192;
    std::filesystem::create_directory(dir.path() / "dir.png");
    const Case cases[] = {
        {"DirectoryInTheWay", {"--out", (dir.path() / "dir.png").string()}, "", {}, "на месте файла — каталог"},
        {"NoPermission", {"--step", "3", "--out", (locked / "o.png").string()}, (locked / "o.png").string(), nobody,
         "нет прав на запись в папку «" + locked.string() + "»"},
        {"NoPermissionGif", {"--all", "--out", (locked / "o.gif").string()}, (locked / "o.gif").string(), nobody,
         "нет прав на запись в папку «" + locked.string() + "»"},
        {"NoFolder", {"--out", (dir.path() / "none" / "o.svg").string()}, "", {},
         "папки «" + (dir.path() / "none").string() + "» нет"},
        {"TooBigPng", {"--step", "10", "--out", (dir.path() / "big.png").string()}, (dir.path() / "big.png").string(),
         small, "файл больше допустимого размера"},
        {"TooBigSvg", {"--out", (dir.path() / "big.svg").string()}, (dir.path() / "big.svg").string(), small,
         "файл больше допустимого размера"},
        {"TooBigGif", {"--all", "--out", (dir.path() / "big.gif").string()}, (dir.path() / "big.gif").string(), small,
         "файл больше допустимого размера"},
        {"TooBigPdf", {"--all", "--out", (dir.path() / "big.pdf").string()}, (dir.path() / "big.pdf").string(), small,
         "файл больше допустимого размера"},
    };
    for (const Case& c : cases) {
        if (!c.target.empty()) {
            std::ofstream(c.target, std::ios::binary) << good;
            std::filesystem::permissions(c.target, std::filesystem::perms(0644));
        }
    }
    std::filesystem::permissions(locked, std::filesystem::perms(0555));
    for (const Case& c : cases) {
        std::vector<std::string> args{"render", g};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CliRun r = RunCli(args, c.options);
        EXPECT_EQ(r.exitCode, 3) << c.name << r.err;
        const std::string& out = c.args[c.args.size() - 1];
        EXPECT_EQ(r.err, "sarv-cli: не удалось записать «" + out + "»: " + c.cause + "\n") << c.name;
        if (!c.target.empty()) {
            EXPECT_EQ(ReadAll(c.target), good) << c.name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "dir.png"));
    std::filesystem::permissions(locked, std::filesystem::perms(0755));
    // No temporary file is left anywhere.
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
}

// Any name the file system takes: the temporary file's name does not grow
// with the output's, and a run's numbered names are 3 bytes longer.
TEST(RenderOutput, AnyNameTheFileSystemTakesIsWritten)
{
    ScratchDir dir;
    const std::string g = Example("triangle");
    const std::string longest = (dir.path() / (std::string(251, 'n') + ".png")).string();
    const std::string run = (dir.path() / (std::string(248, 'r') + ".svg")).string();
    const struct {
        std::vector<std::string> args;
        std::string written;
    } cases[] = {
        {{"render", g, "--out", longest}, longest},
        {{"render", g, "--all", "--out", run}, run.substr(0, run.size() - 4) + "-03.svg"},
        {{"gen", "--vertices", "3", "--edges", "2", "--seed", "1", "--out", longest.substr(0, longest.size() - 4) + ".in"},
         longest.substr(0, longest.size() - 4) + ".in"},
    };
    for (const auto& c : cases) {
        CliRun r = RunCli(c.args);
        EXPECT_EQ(r.exitCode, 0) << c.args.back().size() << r.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(c.written)) << c.written.size();
    }
}

// A real full file system: a small tmpfs in a private mount namespace.
TEST(RenderOutput, FullFileSystemKeepsTheEarlierFile)
{
    std::string out;
    if (!Shell("unshare -rm true 2>&1", out))
        GTEST_SKIP() << "no private mount namespace here: " << out;
    ScratchDir dir;
    const std::string mnt = (dir.path() / "mnt").string();
    std::filesystem::create_directory(mnt);
    const std::string script =
        "mount -t tmpfs -o size=16k tmpfs " + mnt + " || exit 99\n"
        "cd " + mnt + "\n"
        "for a in '--step 10 --out o.png' '--out o.svg' '--all --out o.gif' '--all --out o.pdf'; do\n"
        "  set -- $a; eval out=\\${$#}\n"
        "  head -c 4455 /dev/zero | tr '\\0' g > $out\n"
        "  \"$CLI\" render " + Example("k10") + " $a 2>&1; echo \"exit $?\"\n"
        "  head -c 4455 /dev/zero | tr '\\0' g | cmp -s - $out && echo kept\n"
        "  ls -A | grep -c '^\\.'\n"
        "  rm $out\n"
        "done\n"
        // A set of pictures, on room for the earlier set and a few more
        // pages: the disk fills up at one of the pictures, and the earlier
        // set stays whole.
        "mkdir set && mount -t tmpfs -o size=128k tmpfs set && cd set || exit 99\n"
        "for k in 00 01 02 03 04 05 06 07 08 09 10; do echo earlier > o-$k.png; done\n"
        "{ \"$CLI\" render " + Example("k10") + " --all --out o.png 2>&1; echo \"exit $?\"; } |"
        " sed 's/o-[0-9][0-9]/o-NN/'\n"
        "for f in o-*.png; do echo earlier | cmp -s - $f || echo replaced $f; done\n"
        "ls -A | grep -c '^\\.'\n"
        "true\n";
    const std::string scriptPath = dir.Write("full.sh", script);
    ASSERT_TRUE(Shell("CLI=" SARV_CLI " LC_ALL=C LSAN_OPTIONS=print_suppressions=0 unshare -rm sh " + scriptPath + " 2>&1", out)) << out;
    const std::string m = "o.";
    EXPECT_EQ(out, "sarv-cli: не удалось записать «" + m + "png»: на диске нет места\nexit 3\nkept\n0\n"
                   "sarv-cli: не удалось записать «" + m + "svg»: на диске нет места\nexit 3\nkept\n0\n"
                   "sarv-cli: не удалось записать «" + m + "gif»: на диске нет места\nexit 3\nkept\n0\n"
                   "sarv-cli: не удалось записать «" + m + "pdf»: на диске нет места\nexit 3\nkept\n0\n"
                   "sarv-cli: не удалось записать «o-NN.png»: на диске нет места\nexit 3\n0\n");
}

// An SVG names its group after a counter of the drawing library's surfaces,
// which differs between a process that writes one picture and one that
// writes many; nothing else may differ.
std::string WithoutSurfaceId(std::string svg)
{
    const std::size_t at = svg.find("<g id=\"surface");
    if (at != std::string::npos)
        svg.erase(at, svg.find('"', at + 7) - at);
    return svg;
}

// Every state as its own file: the same bytes as render --step K, numbered
// from 00, as many as there are states.
TEST(RenderAll, NumberedPicturesAreTheSteps)
{
    const struct {
        const char* sample;
        const char* ext;
        int states;
    } cases[] = {{"triangle", "png", 4}, {"disconnected", "png", 4}, {"triangle", "svg", 4}, {"k10", "png", 11}};
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string out = (dir.path() / (std::string("run.") + c.ext)).string();
        CliRun r = RunCli({"render", Example(c.sample), "--all", "--out", out});
        EXPECT_EQ(r.exitCode, 0) << c.sample << r.err;
        EXPECT_EQ(r.err, "");
        for (int k = 0; k < c.states; k++) {
            char name[32];
            std::snprintf(name, sizeof name, "run-%02d.%s", k, c.ext);
            const std::string single = (dir.path() / "single").string() + "." + c.ext;
            ASSERT_EQ(RunCli({"render", Example(c.sample), "--step", std::to_string(k), "--out", single}).exitCode, 0);
            EXPECT_TRUE(WithoutSurfaceId(ReadAll(dir.path() / name)) == WithoutSurfaceId(ReadAll(single)))
                << c.sample << " " << name;
        }
        // Exactly the states and the picture of the last --step, nothing more.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), c.states + 1) << c.sample;
    }

    // A rejected file: its error picture, as a single render draws it.
    ScratchDir dir;
    const std::string out = (dir.path() / "bad.png").string();
    CliRun r = RunCli({"render", Example("bad"), "--all", "--out", out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(ReadAll(dir.path() / "bad-00.png"), ReadAll(std::string(SARV_GOLDEN_DIR) + "/bad-00.png"));
}

struct GifFile {
    GifFileType* gif = nullptr;
    explicit GifFile(const std::string& path)
    {
        int error = 0;
        gif = DGifOpenFileName(path.c_str(), &error);
        if (gif && DGifSlurp(gif) != GIF_OK) {
            DGifCloseFile(gif, &error);
            gif = nullptr;
        }
    }
    ~GifFile()
    {
        int error = 0;
        if (gif)
            DGifCloseFile(gif, &error);
    }
};

std::uint32_t ColourAt(const SavedImage& image, const ColorMapObject* global, std::size_t i)
{
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : global;
    const GifColorType c = map->Colors[image.RasterBits[i]];
    return static_cast<std::uint32_t>(c.Red) << 16 | static_cast<std::uint32_t>(c.Green) << 8 | c.Blue;
}

int Distance2(std::uint32_t a, std::uint32_t b)
{
    int d = 0;
    for (int shift : {0, 8, 16}) {
        const int x = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        d += x * x;
    }
    return d;
}

// Each frame against the step's PNG: exact with up to 256 colours; with more,
// exact in every colour drawn with a pen, brush or as background (here: any
// colour covering at least 40 pixels; the rare ones are antialiased edges of
// digits) and close in the rest. Delays, last held three times, loop for ever.
TEST(RenderAll, AnimatedGifFramesAreTheSteps)
{
    const struct {
        const char* sample;
        const char* delay;   // nullptr: the default
        int frames;
        int centiseconds;
    } cases[] = {{"triangle", nullptr, 4, 50}, {"disconnected", "120", 4, 12}, {"k10", "0", 11, 0}};
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string out = (dir.path() / "run.gif").string();
        std::vector<std::string> args{"render", Example(c.sample), "--all", "--out", out};
        if (c.delay) {
            args.push_back("--delay");
            args.push_back(c.delay);
        }
        ASSERT_EQ(RunCli(args).exitCode, 0) << c.sample;
        GifFile f(out);
        ASSERT_NE(f.gif, nullptr) << c.sample;
        ASSERT_EQ(f.gif->ImageCount, c.frames) << c.sample;
        for (int k = 0; k < c.frames; k++) {
            const SavedImage& image = f.gif->SavedImages[k];
            GraphicsControlBlock gcb{};
            ASSERT_EQ(DGifSavedExtensionToGCB(f.gif, k, &gcb), GIF_OK);
            EXPECT_EQ(gcb.DelayTime, k + 1 == c.frames ? 3 * c.centiseconds : c.centiseconds) << c.sample << k;

            const std::string png = (dir.path() / "step.png").string();
            ASSERT_EQ(RunCli({"render", Example(c.sample), "--step", std::to_string(k), "--out", png}).exitCode, 0);
            int width = 0, height = 0;
            const std::vector<std::uint32_t> want = PngPixels(png, width, height);
            ASSERT_EQ(image.ImageDesc.Width, width);
            ASSERT_EQ(image.ImageDesc.Height, height);
            std::map<std::uint32_t, int> uses;
            for (std::uint32_t p : want)
                uses[p]++;
            int wrong = 0;
            for (std::size_t i = 0; i < want.size(); i++) {
                const std::uint32_t got = ColourAt(image, f.gif->SColorMap, i);
                if (uses.size() <= 256 || uses[want[i]] >= 40)
                    wrong += got != want[i];
                else
                    wrong += Distance2(got, want[i]) > 3 * 24 * 24;
            }
            EXPECT_EQ(wrong, 0) << c.sample << " frame " << k << " of " << uses.size() << " colours";
        }
        // The loop: the application extension NETSCAPE2.0 with a count of 0 (for ever).
        bool loops = false;
        const SavedImage& first = f.gif->SavedImages[0];
        for (int e = 0; e + 1 < first.ExtensionBlockCount; e++) {
            const ExtensionBlock& b = first.ExtensionBlocks[e];
            const ExtensionBlock& sub = first.ExtensionBlocks[e + 1];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0" && sub.ByteCount == 3)
                loops = sub.Bytes[0] == 1 && sub.Bytes[1] == 0 && sub.Bytes[2] == 0;
        }
        EXPECT_TRUE(loops) << c.sample;
    }
}

bool HasRed(const std::string& png)
{
    int width = 0, height = 0;
    for (std::uint32_t p : PngPixels(png, width, height))
        if ((p >> 16) > 200 && ((p >> 8) & 0xFF) < 80 && (p & 0xFF) < 80)
            return true;
    return false;
}

// A field of pdfinfo's report, without the padding.
std::string InfoField(const std::string& info, const std::string& name)
{
    const std::size_t at = info.find("\n" + name + ":");
    if (at == std::string::npos)
        return "(missing)";
    const std::size_t start = info.find_first_not_of(' ', at + name.size() + 2);
    return info.substr(start, info.find('\n', start) - start);
}

// One page per state with its line, the document's title and author; the
// first page without red, the last with the whole tree.
TEST(RenderAll, PdfHandoutPagesAndText)
{
    std::string text;
    if (!Shell("pdftotext -v 2>&1", text) && text.find("pdftotext") == std::string::npos)
        GTEST_SKIP() << "poppler's tools are not installed (scripts/deps.sh test)";
    const struct {
        const char* sample;
        std::vector<std::string> lines;
    } cases[] = {
        {"triangle",
         {"Начало: вершин — 3, рёбер — 3", "Шаг 1 из 3: вершина 0 (начало построения); вес каркаса 0",
          "Шаг 2 из 3: вершина 2, ребро 0–2 (вес 4); вес каркаса 4",
          "Шаг 3 из 3: вершина 1, ребро 2–1 (вес 3); вес каркаса 7\nКаркас построен: общий вес 7."}},
        {"disconnected",
         {"Начало: вершин — 6, рёбер — 5", "Шаг 1 из 3: вершина 0 (начало построения); вес каркаса 0",
          "Шаг 2 из 3: вершина 2, ребро 0–2 (вес 4); вес каркаса 4",
          "Шаг 3 из 3: вершина 1, ребро 2–1 (вес 3); вес каркаса 7\n"
          "Граф несвязный: вершины 3, 4, 5 остаются вне каркаса; общий вес 7."}},
    };
    for (const auto& c : cases) {
        ScratchDir dir;
        const std::string out = (dir.path() / "steps.pdf").string();
        ASSERT_EQ(RunCli({"render", Example(c.sample), "--all", "--out", out}).exitCode, 0) << c.sample;
        std::string info;
        ASSERT_TRUE(Shell("pdfinfo " + out, info));
        info = "\n" + info;
        EXPECT_EQ(InfoField(info, "Pages"), std::to_string(c.lines.size()));
        EXPECT_EQ(InfoField(info, "Title"), std::string(c.sample) + ".in");
        EXPECT_EQ(InfoField(info, "Author"), "Sarv");
        EXPECT_EQ(InfoField(info, "Subject"), "Минимальное остовное дерево шаг за шагом");
        EXPECT_EQ(InfoField(info, "Page size"), "841.89 x 595.28 pts (A4)");
        for (std::size_t p = 0; p < c.lines.size(); p++) {
            const std::string page = std::to_string(p + 1);
            ASSERT_TRUE(Shell("pdftotext -f " + page + " -l " + page + " " + out + " -", text));
            // The picture's digits come first; the line stands last on the page.
            const std::size_t at = text.rfind(c.lines[p]);
            EXPECT_NE(at, std::string::npos) << c.sample << " page " << page << ":\n" << text;
            if (at != std::string::npos) {
                EXPECT_EQ(text.substr(at + c.lines[p].size()), "\n\n\f") << c.sample << " page " << page;
            }
        }
        const std::string first = (dir.path() / "first").string(), last = (dir.path() / "last").string();
        ASSERT_TRUE(Shell("pdftoppm -r 40 -singlefile -png -f 1 -l 1 " + out + " " + first, text));
        const std::string n = std::to_string(c.lines.size());
        ASSERT_TRUE(Shell("pdftoppm -r 40 -singlefile -png -f " + n + " -l " + n + " " + out + " " + last, text));
        EXPECT_FALSE(HasRed(first + ".png")) << c.sample;
        EXPECT_TRUE(HasRed(last + ".png")) << c.sample;
    }

    // In English, the lines and the subject; the title is the file's name.
    ScratchDir dir;
    const std::string out = (dir.path() / "steps.pdf").string();
    ASSERT_EQ(RunCli({"--lang", "en", "render", Example("triangle"), "--all", "--out", out}).exitCode, 0);
    std::string info;
    ASSERT_TRUE(Shell("pdfinfo " + out, info));
    info = "\n" + info;
    EXPECT_EQ(InfoField(info, "Subject"), "A minimum spanning tree, step by step");
    EXPECT_EQ(InfoField(info, "Title"), "triangle.in");
    ASSERT_TRUE(Shell("pdftotext -f 4 -l 4 " + out + " -", text));
    EXPECT_NE(text.find("Step 3 of 3: vertex 1, edge 2–1 (weight 3); tree weight 7\nTree built: total weight 7."),
              std::string::npos) << text;
}

}  // namespace
