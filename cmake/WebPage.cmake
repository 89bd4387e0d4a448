# The web page beside the program: cmake -DPAGE=<web/> -DICONS=<assets>/Ui/web
# -DAPP=<build>/app -P WebPage.cmake, run after dressloft.js, .wasm and .data
# are linked into APP. Copies the page and the app icons into APP and writes
# sw.js with its cache version: the first 16 hex digits of a SHA-256 over
# every file the worker keeps, so the version changes with any of them and
# an unchanged build keeps it.
foreach(file index.html manifest.webmanifest)
  configure_file(${PAGE}/${file} ${APP}/${file} COPYONLY)
endforeach()
foreach(file icon-192.png icon-512.png apple-touch-icon.png)
  configure_file(${ICONS}/${file} ${APP}/${file} COPYONLY)
endforeach()

set(hashes "")
foreach(file index.html manifest.webmanifest dressloft.js dressloft.wasm dressloft.data
             icon-192.png icon-512.png apple-touch-icon.png)
  if(NOT EXISTS ${APP}/${file})
    message(FATAL_ERROR "WebPage.cmake: ${APP}/${file} is missing")
  endif()
  file(SHA256 ${APP}/${file} hash)
  string(APPEND hashes "${hash} ${file}\n")
endforeach()
file(READ ${PAGE}/sw.js worker)
string(SHA256 version "${hashes}${worker}")
string(SUBSTRING ${version} 0 16 version)
string(REPLACE "@DL_WEB_VERSION@" ${version} worker "${worker}")
file(WRITE ${APP}/sw.js "${worker}")
