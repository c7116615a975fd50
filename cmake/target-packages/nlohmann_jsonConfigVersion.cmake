# The version of the host's headers that nlohmann_jsonConfig.cmake uses.
include(/usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake)
