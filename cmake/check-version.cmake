# cmake -DVERSION=1.0.0.1 -DRC=sarv/Sarv.rc -P check-version.cmake
#
# Fails when the resource script's version block says another version than
# the release (debian/changelog): the block is written out in the script,
# as a Windows resource compiler expects it, so it must be bumped by hand.
string(REPLACE "." ";" parts "${VERSION}")
list(LENGTH parts n)
while(n LESS 4)
  list(APPEND parts 0)
  math(EXPR n "${n} + 1")
endwhile()
list(JOIN parts "," numbers)
list(JOIN parts ", " text)

file(READ "${RC}" rc)
set(expected
  "FILEVERSION ${numbers}"
  "PRODUCTVERSION ${numbers}"
  "VALUE \"FileVersion\", \"${text}\\0\""
  "VALUE \"ProductVersion\", \"${text}\\0\"")
set(failed "")
foreach(line IN LISTS expected)
  string(FIND "${rc}" "${line}" at)
  if(at EQUAL -1)
    string(APPEND failed "\n  ${line}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${RC} does not carry version ${VERSION} (debian/changelog); missing:${failed}")
endif()
message(STATUS "${RC}: version ${VERSION}")
