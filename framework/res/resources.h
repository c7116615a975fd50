// The program's compiled resources (dialog templates, strings, icons), read
// from the standard .res image that the resource compiler makes of the
// resource script and the build embeds. The version block is kept as bytes
// only (FindData): the system reads it from the program file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fw::res {

struct ControlTemplate {
    std::uint32_t helpId = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    int id = 0;                         // -1 for IDC_STATIC
    std::string className;              // "Button", "Edit", "Static", "ListBox", "ScrollBar", "ComboBox"
                                        // for the predefined classes, whether stored as atom or name
    std::string text;                   // UTF-8; empty when the title is an ordinal
    int textOrdinal = -1;               // e.g. the icon id of an SS_ICON static, else -1
};

struct DialogTemplate {
    int id = 0;
    std::uint16_t language = 0;         // e.g. 0x0419 Russian, 0x0409 U.S. English
    bool extended = false;              // DLGTEMPLATEEX
    std::uint32_t helpId = 0;
    std::uint32_t exStyle = 0;
    std::uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    std::string menu;                   // empty: none; "#n" when given by number
    std::string windowClass;            // empty: the standard dialog class; "#n" likewise
    std::string caption;                // UTF-8
    int pointSize = 0;                  // 0: no font given (no DS_SETFONT)
    int weight = 0;
    bool italic = false;
    int charset = 0;                    // the plain form has none: DEFAULT_CHARSET (1)
    std::string typeface;
    std::vector<ControlTemplate> controls;   // template order
};

struct IconImage {
    int width = 0, height = 0;
    int bitCount = 0;                   // as stored (4 for 16 colours)
    std::vector<std::uint32_t> argb;    // width*height, row-major from the top, 0xAARRGGBB, not premultiplied
};

// Resource types by number, as they appear in a .res image.
enum ResourceType : int {
    TypeIcon = 3,
    TypeDialog = 5,
    TypeString = 6,
    TypeGroupIcon = 14,
    TypeVersion = 16,
};

// Language identifiers: the primary language in the low 10 bits.
constexpr std::uint16_t kLanguageEnglishUS = 0x0409;
constexpr std::uint16_t kLanguageRussian = 0x0419;
constexpr std::uint16_t PrimaryLanguage(std::uint16_t language) { return language & 0x3FF; }
// The ISO 639 code of a language identifier ("en", "ru"); empty for one
// this table does not know.
std::string LanguageCode(std::uint16_t language);

// One parsed .res image. Parse checks the entry structure only; each Find
// decodes its resource when asked and gives false, leaving out untouched, for
// a missing or malformed one. Nothing here reads outside the bytes it was given.
//
// Lookups go by language, as the script's LANGUAGE blocks have them: the
// chosen language (the exact one, then any of its primary language), then
// the base language, then any. The base language is that of the image's
// first resource; compilers write resources ordered by type, so the icons
// (type 3) decide it. A string missing from one language's table comes from
// the next.
class ResourceFile {
public:
    // Replaces what was held. False (with a reason) when the image is not a
    // well-formed .res; then nothing is held.
    bool Parse(const unsigned char* data, std::size_t size, std::string* error = nullptr);

    // The language lookups prefer; 0 (the default) is the base language.
    void SetLanguage(std::uint16_t language) { m_language = language; }
    std::uint16_t Language() const { return m_language ? m_language : BaseLanguage(); }
    std::uint16_t BaseLanguage() const { return m_entries.empty() ? 0 : m_entries.front().language; }
    // The languages that have dialogs or strings: the base language first
    // (when it has any), then the others in the image's order.
    std::vector<std::uint16_t> Languages() const;
    // What one language holds itself, without falling back: its dialogs'
    // ids and its non-empty strings' ids, ascending.
    std::vector<int> DialogIds(std::uint16_t language) const;
    std::vector<int> StringIds(std::uint16_t language) const;

    bool FindDialog(int id, DialogTemplate& out) const;
    bool FindString(int id, std::string& out) const;                  // false when missing or empty
    // The group's images in group order; compressed (PNG) images are left out.
    bool FindIcon(int groupId, std::vector<IconImage>& out) const;

    // The raw bytes of a resource given by type and numeric name (the first
    // one in the image, whatever its language); null when there is none.
    const std::vector<unsigned char>* FindData(int typeId, int nameId) const;
    std::size_t Count() const { return m_entries.size(); }   // resources held

private:
    struct Entry {
        int typeId = -1;                // -1 when the type is a name
        std::string typeName;
        int nameId = -1;                // -1 when the name is a string
        std::string name;
        std::uint16_t language = 0;
        std::vector<unsigned char> data;
    };
    std::vector<Entry> m_entries;
    std::uint16_t m_language = 0;
    const Entry* Find(int typeId, int nameId) const;
    const Entry* Find(int typeId, int nameId, std::uint16_t language) const;
    // The entries of a type and name, in the order lookups try them.
    std::vector<const Entry*> Candidates(int typeId, int nameId) const;
};

// The program's own resources, registered by the code that the build
// generates from its resource script before main runs. A malformed image is
// reported on stderr and leaves the program with no resources; before any
// registration ProgramResources() is empty.
void RegisterProgramResources(const unsigned char* data, std::size_t size);
const ResourceFile& ProgramResources();
// The language the program's resources are looked up in (see SetLanguage).
void SetProgramLanguage(std::uint16_t language);

}  // namespace fw::res
