# Writes the page's service worker from its template:
#   cmake -DDIR=build-web -DVERSION=1.0.0.1 "-DFILES=index.html;sarv.js;..."
#         -DTEMPLATE=sarv/web/sw.js.in -DOUT=build-web/sw.js -P service-worker.cmake
# The fingerprint is of every file's name and bytes, so a page rebuilt with
# any change gets a new worker (and a new cache) even within one version.
set(summary "")
set(list "")
foreach(name ${FILES})
  file(SHA256 ${DIR}/${name} hash)
  string(APPEND summary "${name} ${hash}\n")
  string(APPEND list "  \"${name}\",\n")
endforeach()
string(SHA256 fingerprint "${summary}")
string(SUBSTRING ${fingerprint} 0 12 SARV_WEB_FINGERPRINT)
set(SARV_VERSION ${VERSION})
string(REGEX REPLACE ",\n$" "" SARV_WEB_FILES "${list}")
configure_file(${TEMPLATE} ${OUT} @ONLY)
