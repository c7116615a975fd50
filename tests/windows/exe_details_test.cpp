// exe_details_test VERSION PROGRAM.exe...: each program carries what its
// Properties show and what real Windows reads from its manifest: a version
// block with the release's version, a description and its file name, and a
// manifest that makes UTF-8 the code page and long paths usable. Prints
// what is wrong; exits 1 when anything is.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

int g_failures = 0;

// Counts the fault and returns, so the checks that follow still run and one pass reports as much
// as it can; main turns the count into the exit code.
void Fail(const std::wstring& program, const std::wstring& what)
{
    std::fwprintf(stderr, L"FAIL: %ls: %ls\n", program.c_str(), what.c_str());
    g_failures++;
}

// Looks only in the 040904B0 string table: a block whose strings sit under another language or
// code page gives an empty result, the same as a missing name. The text is copied out of the
// block.
std::wstring Value(std::string& block, const wchar_t* name)
{
    void* value = nullptr;
    UINT size = 0;
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    // A size of 0 has to be ruled out here, since size is unsigned and size - 1 below would wrap.
    // For strings it counts characters with the closing NUL, which the subtraction drops.
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &size) || size == 0)
        return {};
    return std::wstring(static_cast<const wchar_t*>(value), size - 1);
}

void CheckVersion(const std::wstring& program, const std::wstring& version)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    std::string block(size, '\0');
    if (size == 0 || !GetFileVersionInfoW(program.c_str(), 0, size, block.data())) {
        Fail(program, L"no version block");
        return;
    }
    // Points into block rather than to a copy, so block must outlive its use.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedSize = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize) || !fixed) {
        Fail(program, L"no fixed version");
        return;
    }
    wchar_t numbers[64];
    std::swprintf(numbers, 64, L"%u.%u.%u.%u", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
                  HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    if (numbers != version)
        Fail(program, L"file version " + std::wstring(numbers) + L", not " + version);
    // With no separator find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    const std::wstring name = program.substr(program.find_last_of(L"\\/") + 1);
    if (Value(block, L"FileDescription").empty())
        Fail(program, L"no FileDescription");
    if (Value(block, L"ProductName").empty())
        Fail(program, L"no ProductName");
    if (lstrcmpiW(Value(block, L"OriginalFilename").c_str(), name.c_str()) != 0)
        Fail(program, L"OriginalFilename is not " + name);
}

void CheckManifest(const std::wstring& program)
{
    // Mapped as data, the program is not run and its DllMain or imports play no part; only its
    // resources can be read.
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC found = module ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    if (!bytes) {
        Fail(program, L"no manifest");
    } else {
        // The resource has no closing NUL to rely on, so its length is passed. The copy is made
        // while the module is still loaded.
        const std::string manifest(bytes, SizeofResource(module, found));
        // A plain text search: a space or line break between the value and its tags counts as
        // lacking.
        for (const char* want : {">UTF-8</activeCodePage>", ">true</longPathAware>"})
            if (manifest.find(want) == std::string::npos)
                Fail(program, L"the manifest lacks " + std::wstring(want, want + std::string(want).size()));
    }
    if (module)
        FreeLibrary(module);
}

}  // namespace

int main()
{
    int argc = 0;
    // The wide command line keeps program paths that main's narrow arguments could lose to the
    // code page.
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 3) {
        std::fwprintf(stderr, L"usage: exe_details_test VERSION PROGRAM.exe...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        CheckVersion(argv[i], argv[1]);
        CheckManifest(argv[i]);
    }
    if (g_failures == 0)
        std::fwprintf(stdout, L"%d programs: version %ls, manifest with UTF-8 and long paths\n", argc - 2, argv[1]);
    return g_failures == 0 ? 0 : 1;
}
