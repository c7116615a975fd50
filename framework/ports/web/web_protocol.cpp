// The protocol's table as the JSON the page receives at start-up.
#include "web_protocol.h"

namespace fw::web {

std::string ProtocolJson()
{
    // Every group has rows: each row ends in a comma, the group's last one
    // becomes its closing brace, and so does the table's.
    std::string json = "{";
#define FW_WEB_JSON_ROW(name, value) json += "\"" #name "\":" + std::to_string(static_cast<int>(value)) + ",";
#define FW_WEB_JSON_GROUP(group, rows) \
    json += "\"" #group "\":{";        \
    rows(FW_WEB_JSON_ROW)              \
    json.back() = '}';                 \
    json += ",";
    FW_WEB_PROTOCOL(FW_WEB_JSON_GROUP)
#undef FW_WEB_JSON_GROUP
#undef FW_WEB_JSON_ROW
    json += "\"DialogKeys\":[";
    for (const DialogKey& k : DialogKeys())
        json += "{\"key\":" + std::to_string(k.key) + ",\"mods\":" + std::to_string(k.mods) +
                ",\"ignored\":" + std::to_string(k.ignored) + ",\"focused\":" + (k.focused ? "1" : "0") + "},";
    json.back() = ']';
    json += "}";
    return json;
}

}  // namespace fw::web
