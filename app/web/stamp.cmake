# Writes the page's own files next to the linked game (run after each link):
# index.html with the files' sizes, the icons and the manifest, and sw.js
# with the list of files to keep offline. One hash over everything served
# names the build, so a new build replaces the offline copy.
#   cmake -DOUT=page -DSRC=app/web -DICONS=data/icons -P stamp.cmake
foreach(v OUT SRC ICONS)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "stamp.cmake: -D${v}= is missing")
  endif()
endforeach()

file(MAKE_DIRECTORY "${OUT}/icons")
file(GLOB old_icons "${OUT}/icons/*.png" "${OUT}/favicon.ico")
if(old_icons)
  file(REMOVE ${old_icons})
endif()
file(GLOB icons "${ICONS}/zembrak-*.png")
set(sizes)
foreach(icon ${icons})
  get_filename_component(name "${icon}" NAME)
  if(name MATCHES "^zembrak-([0-9]+)\\.png$")
    list(APPEND sizes ${CMAKE_MATCH_1})
    file(COPY "${icon}" DESTINATION "${OUT}/icons")
  endif()
endforeach()
list(SORT sizes COMPARE NATURAL)
# Drawn to be cut to a platform's own shape (a circle, a squircle) on a home screen.
file(GLOB maskables "${ICONS}/zembrak-maskable-*.png")
set(maskable_sizes)
foreach(icon ${maskables})
  get_filename_component(name "${icon}" NAME)
  if(name MATCHES "^zembrak-maskable-([0-9]+)\\.png$")
    list(APPEND maskable_sizes ${CMAKE_MATCH_1})
    file(COPY "${icon}" DESTINATION "${OUT}/icons")
  endif()
endforeach()
list(SORT maskable_sizes COMPARE NATURAL)
# Browsers ask for /favicon.ico whatever the page says.
set(has_ico FALSE)
if(EXISTS "${ICONS}/favicon.ico")
  file(COPY "${ICONS}/favicon.ico" DESTINATION "${OUT}")
  set(has_ico TRUE)
endif()
if(NOT sizes)
  message(WARNING "stamp.cmake: no icons (zembrak-N.png) in ${ICONS}: the page is written without them")
endif()

# The manifest's icons: every size drawn; the tab's icon: the smallest of 32 or more.
set(manifest_icons)
set(ZK_ICON_LINKS)
set(favicon)
foreach(size ${sizes})
  if(manifest_icons)
    string(APPEND manifest_icons ",\n")
  endif()
  string(APPEND manifest_icons
         "    { \"src\": \"icons/zembrak-${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"any\" }")
  if(NOT favicon AND size GREATER_EQUAL 32)
    set(favicon ${size})
  endif()
endforeach()
foreach(size ${maskable_sizes})
  if(manifest_icons)
    string(APPEND manifest_icons ",\n")
  endif()
  string(APPEND manifest_icons
         "    { \"src\": \"icons/zembrak-maskable-${size}.png\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"maskable\" }")
endforeach()
if(favicon)
  set(ZK_ICON_LINKS "<link rel=\"icon\" type=\"image/png\" sizes=\"${favicon}x${favicon}\" href=\"icons/zembrak-${favicon}.png\">")
  if(has_ico)
    string(APPEND ZK_ICON_LINKS "\n<link rel=\"icon\" sizes=\"any\" href=\"favicon.ico\">")
  endif()
  list(GET sizes -1 largest)
  string(APPEND ZK_ICON_LINKS "\n<link rel=\"apple-touch-icon\" href=\"icons/zembrak-${largest}.png\">")
else()
  set(ZK_ICON_LINKS "<link rel=\"icon\" href=\"data:,\">")
endif()
file(WRITE "${OUT}/manifest.webmanifest.new" "{
  \"name\": \"Zembrak\",
  \"short_name\": \"Zembrak\",
  \"description\": \"A single-player snake arena game.\",
  \"start_url\": \"./\",
  \"scope\": \"./\",
  \"display\": \"fullscreen\",
  \"orientation\": \"landscape\",
  \"background_color\": \"#000000\",
  \"theme_color\": \"#0f1738\",
  \"icons\": [
${manifest_icons}
  ]
}
")
file(RENAME "${OUT}/manifest.webmanifest.new" "${OUT}/manifest.webmanifest")

file(SIZE "${OUT}/zembrak.js" ZK_JS_SIZE)
file(SIZE "${OUT}/zembrak.wasm" ZK_WASM_SIZE)
file(SIZE "${OUT}/zembrak.data" ZK_DATA_SIZE)

# The build's name: a hash of what is served, the page's templates included.
set(all)
foreach(f "${OUT}/zembrak.js" "${OUT}/zembrak.wasm" "${OUT}/zembrak.data" "${OUT}/manifest.webmanifest"
        "${SRC}/index.html" "${SRC}/sw.js")
  file(SHA256 "${f}" h)
  string(APPEND all "${h}")
endforeach()
set(ZK_FILES "'./', 'index.html', 'zembrak.js', 'zembrak.wasm', 'zembrak.data', 'manifest.webmanifest'")
set(served)
foreach(size ${sizes})
  list(APPEND served "icons/zembrak-${size}.png")
endforeach()
foreach(size ${maskable_sizes})
  list(APPEND served "icons/zembrak-maskable-${size}.png")
endforeach()
if(has_ico)
  list(APPEND served "favicon.ico")
endif()
foreach(f ${served})
  file(SHA256 "${OUT}/${f}" h)
  string(APPEND all "${h}")
  string(APPEND ZK_FILES ", '${f}'")
endforeach()
string(SHA256 ZK_BUILD "${all}")
string(SUBSTRING "${ZK_BUILD}" 0 16 ZK_BUILD)

configure_file("${SRC}/index.html" "${OUT}/index.html" @ONLY)
configure_file("${SRC}/sw.js" "${OUT}/sw.js" @ONLY)
