# A page's file with the port's page-side rules it loads put inline: each
# <script src="fw_web_NAME.js"></script> of IN becomes that file of PORT
# between <script> and </script>, so the page has it before the module.
#
#   cmake -DIN=page/index.html -DOUT=build/index.html -DPORT=framework/ports/web -P page-file.cmake
file(READ ${IN} page)
string(REGEX MATCHALL "<script src=\"fw_web_[a-z_]+\\.js\"></script>" tags "${page}")
foreach(tag IN LISTS tags)
  string(REGEX REPLACE "^<script src=\"([^\"]+)\"></script>$" "\\1" name "${tag}")
  file(READ ${PORT}/${name} script)
  string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
endforeach()
file(WRITE ${OUT} "${page}")
