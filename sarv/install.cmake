# What an install on Linux puts where (the Debian package takes it whole):
# the program and its help viewer, the help pages, the desktop entry and its
# icons, software centres' description, the examples.
install(TARGETS sarv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS fw_wx_help LIBRARY DESTINATION ${FW_WX_HELP_INSTALL_DIR})
install(FILES help/sarv.html help/sarv.en.html DESTINATION ${CMAKE_INSTALL_DATADIR}/sarv)
install(FILES sarv.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32)
  install(FILES res/sarv-${size}.png RENAME sarv.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
# Software centres' description, with the release's version and date.
set(metainfo org._sarv.sarv.metainfo.xml)
configure_file(${metainfo}.in ${metainfo} @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/sarv/examples)
