# The host's nlohmann JSON for a cross build. The library is header-only, but
# its own package config puts /usr/include on the include path, where the
# host's C library headers would shadow the target's. Here its headers get
# an include folder of their own.
if(NOT TARGET nlohmann_json::nlohmann_json)
  set(_sarv_json_include ${CMAKE_BINARY_DIR}/target-include/nlohmann_json)
  if(NOT EXISTS ${_sarv_json_include}/nlohmann)
    file(MAKE_DIRECTORY ${_sarv_json_include})
    file(CREATE_LINK /usr/include/nlohmann ${_sarv_json_include}/nlohmann SYMBOLIC)
  endif()
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${_sarv_json_include})
endif()
