# The browser page, built by em++ (cmake --preset web; make web): everything a browser loads, in
# TL_WEB_PAGE_DIR, and brotli and gzip copies of each file beside it for the server to send.
#   index.html, manifest.webmanifest, icon-192.png, icon-512.png  the page, made or copied here
#   touchline.js, touchline.wasm                                   the game
#   touchline.data                                                 the font, cut down to Latin-1
set(TL_WEB_PAGE_DIR ${CMAKE_BINARY_DIR}/page CACHE PATH "Folder the browser page is built into")
set(TL_WEB_SOURCES ${CMAKE_SOURCE_DIR}/src/shell/web)
# Debian's python, which has python3-fonttools (a python of the user's own may not).
set(TL_WEB_PYTHON /usr/bin/python3)
set(TL_WEB_FULL_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
set(TL_WEB_FONT ${CMAKE_BINARY_DIR}/DejaVuSans-Bold-latin1.ttf)

add_custom_command(OUTPUT ${TL_WEB_FONT}
  COMMAND ${TL_WEB_PYTHON} ${TL_WEB_SOURCES}/make_font.py ${TL_WEB_FULL_FONT} ${TL_WEB_FONT}
  DEPENDS ${TL_WEB_SOURCES}/make_font.py ${TL_WEB_FULL_FONT}
  COMMENT "Cutting the font down to Latin-1")

set(TL_WEB_STATIC)
foreach(file index.html manifest.webmanifest)
  add_custom_command(OUTPUT ${TL_WEB_PAGE_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${TL_WEB_SOURCES}/${file} ${TL_WEB_PAGE_DIR}/${file}
    DEPENDS ${TL_WEB_SOURCES}/${file})
  list(APPEND TL_WEB_STATIC ${TL_WEB_PAGE_DIR}/${file})
endforeach()
add_custom_command(OUTPUT ${TL_WEB_PAGE_DIR}/icon-192.png ${TL_WEB_PAGE_DIR}/icon-512.png
  COMMAND ${TL_WEB_PYTHON} ${TL_WEB_SOURCES}/make_icons.py ${TL_WEB_PAGE_DIR} 192 512
  DEPENDS ${TL_WEB_SOURCES}/make_icons.py
  COMMENT "Drawing the page's icons")
list(APPEND TL_WEB_STATIC ${TL_WEB_PAGE_DIR}/icon-192.png ${TL_WEB_PAGE_DIR}/icon-512.png)
add_custom_target(touchline_web_files DEPENDS ${TL_WEB_FONT} ${TL_WEB_STATIC})

add_executable(touchline_web ${TL_WEB_SOURCES}/web_main.cpp)
set_target_properties(touchline_web PROPERTIES OUTPUT_NAME touchline SUFFIX .js
                                               RUNTIME_OUTPUT_DIRECTORY ${TL_WEB_PAGE_DIR})
target_link_libraries(touchline_web PRIVATE touchline_shell)
tl_warnings(touchline_web)
add_dependencies(touchline_web touchline_web_files)
# -O2, not -Os: -Os saves about 30 KB and makes the renderer's CPU side about five times slower.
target_link_options(touchline_web PRIVATE
  -O2 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  "SHELL:--js-library ${TL_WEB_SOURCES}/shell.js"
  "SHELL:--preload-file ${TL_WEB_FONT}@/fonts/DejaVuSans-Bold.ttf"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['addRunDependency','removeRunDependency','ccall']")
set_property(TARGET touchline_web APPEND PROPERTY LINK_DEPENDS
  ${TL_WEB_SOURCES}/shell.js ${CMAKE_SOURCE_DIR}/src/platform/page.js ${TL_WEB_FONT})

# The compressed copies, made after everything else of the page.
add_custom_target(touchline_web_page ALL
  COMMAND ${TL_WEB_SOURCES}/compress.sh ${TL_WEB_PAGE_DIR}
  DEPENDS touchline_web touchline_web_files
  COMMENT "Compressing the page")
