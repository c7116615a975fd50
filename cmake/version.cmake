# The release's version has one home: the first line of debian/changelog,
# where dpkg-buildpackage takes the package's version from. Everything else
# (the project, the Windows zip's name, the release script) reads it there.
#   sarv (1.0.0.1) unstable; urgency=medium
set(sarv_changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
file(STRINGS ${sarv_changelog} sarv_changelog_top LIMIT_COUNT 1)
if(NOT sarv_changelog_top MATCHES "^sarv \\(([0-9]+(\\.[0-9]+)?(\\.[0-9]+)?(\\.[0-9]+)?)\\) ")
  message(FATAL_ERROR "debian/changelog: the first line must read \"sarv (MAJOR.MINOR.PATCH.TWEAK) ...\", "
                      "not \"${sarv_changelog_top}\"")
endif()
set(SARV_VERSION ${CMAKE_MATCH_1})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sarv_changelog})

# The same version as the resource scripts' version blocks and the About box
# give it (sarv/sarv_version.h.in): four numbers, the missing ones 0
# (1,0,0,1 and "1, 0, 0, 1"), and the first two ("1.0").
string(REPLACE "." ";" sarv_version_parts ${SARV_VERSION})
list(LENGTH sarv_version_parts n)
while(n LESS 4)
  list(APPEND sarv_version_parts 0)
  math(EXPR n "${n} + 1")
endwhile()
list(JOIN sarv_version_parts "," SARV_VERSION_NUMBERS)
list(JOIN sarv_version_parts ", " SARV_VERSION_COMMAS)
list(SUBLIST sarv_version_parts 0 2 sarv_version_parts)
list(JOIN sarv_version_parts "." SARV_VERSION_SHORT)

# The release's date, from the entry's trailer line, as AppStream wants it:
#    -- Name <address>  Tue, 15 Dec 2026 21:50:00 +0000
file(STRINGS ${sarv_changelog} sarv_changelog_trailer REGEX "^ -- " LIMIT_COUNT 1)
if(NOT sarv_changelog_trailer MATCHES ", ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: no date in \"${sarv_changelog_trailer}\"")
endif()
set(sarv_day ${CMAKE_MATCH_1})
set(sarv_year ${CMAKE_MATCH_3})
set(sarv_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND sarv_months ${CMAKE_MATCH_2} sarv_month)
if(sarv_month EQUAL -1)
  message(FATAL_ERROR "debian/changelog: no month in \"${sarv_changelog_trailer}\"")
endif()
# Two digits each: 100 + n without its first digit.
math(EXPR sarv_month "101 + ${sarv_month}")
math(EXPR sarv_day "100 + ${sarv_day}")
string(SUBSTRING ${sarv_month} 1 2 sarv_month)
string(SUBSTRING ${sarv_day} 1 2 sarv_day)
set(SARV_RELEASE_DATE ${sarv_year}-${sarv_month}-${sarv_day})
