# Installing the game where a desktop finds it, and the Debian package made
# from the same rules:
#   bin/zembrak, share/zembrak/scene.json (found from the binary, see app/DataPaths.h),
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml,
#   share/icons/hicolor/NxN/apps/<id>.png, drawn at build time by the art code.
include(GNUInstallDirs)

# The version the settings show is the package's too.
file(READ "${CMAKE_SOURCE_DIR}/data/scene.json" zembrak_scene_json)
string(JSON ZEMBRAK_VERSION GET "${zembrak_scene_json}" settings version)
# The day that version was made; change it with the version.
set(ZEMBRAK_RELEASE_DATE "2027-01-02")
set(ZEMBRAK_HOMEPAGE "https://zembrak.example/" CACHE STRING "The game's home page, in the metainfo")
set(ZEMBRAK_SCREENSHOT_URL "https://zembrak.example/docs" CACHE STRING
    "Where the pictures of docs/ are published; the metainfo's screenshots point there")

# The installed binary looks for its data this far from its own folder.
file(RELATIVE_PATH zembrak_data_from_bin "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_DATADIR}/zembrak")
set_property(SOURCE app/DataPaths.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             ZEMBRAK_INSTALLED_DATA="${zembrak_data_from_bin}")

# The icons, drawn by the game itself once it is built.
set(ZEMBRAK_ICON_SIZES 16 24 32 48 64 128 192 256 512)
set(zembrak_icon_dir "${CMAKE_BINARY_DIR}/icons")
set(zembrak_icons)
foreach(size ${ZEMBRAK_ICON_SIZES})
  list(APPEND zembrak_icons "${zembrak_icon_dir}/zembrak-${size}.png")
endforeach()
add_custom_command(OUTPUT ${zembrak_icons}
                   COMMAND zembrak --write-icons "${zembrak_icon_dir}"
                   DEPENDS zembrak
                   COMMENT "Drawing the icons"
                   VERBATIM)
add_custom_target(zembrak_icons ALL DEPENDS ${zembrak_icons})

# The metainfo's screenshots: pictures of docs/, the first the default.
set(zembrak_screenshots
    "menu.png|The main menu, with rivals roaming behind it"
    "match.png|A match: steer with the joystick, boost to speed up"
    "crowded.png|Among the biggest snakes of the arena"
    "duel.png|A duel against three rivals"
    "colours.png|Colour rings for your snake"
    "result.png|The result screen")
set(ZEMBRAK_METAINFO_SCREENSHOTS "")
set(zembrak_screenshot_type " type=\"default\"")
foreach(entry ${zembrak_screenshots})
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 picture)
  list(GET parts 1 caption)
  if(NOT EXISTS "${CMAKE_SOURCE_DIR}/docs/${picture}")
    message(FATAL_ERROR "docs/${picture}, a screenshot of the metainfo, is missing")
  endif()
  string(APPEND ZEMBRAK_METAINFO_SCREENSHOTS
         "    <screenshot${zembrak_screenshot_type}>\n"
         "      <caption>${caption}</caption>\n"
         "      <image type=\"source\" width=\"1280\" height=\"720\">${ZEMBRAK_SCREENSHOT_URL}/${picture}</image>\n"
         "    </screenshot>\n")
  set(zembrak_screenshot_type "")
endforeach()

configure_file(packaging/zembrak.desktop.in "${CMAKE_BINARY_DIR}/packaging/${ZEMBRAK_APP_ID}.desktop" @ONLY)
configure_file(packaging/zembrak.metainfo.xml.in "${CMAKE_BINARY_DIR}/packaging/${ZEMBRAK_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS zembrak RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES data/scene.json DESTINATION "${CMAKE_INSTALL_DATADIR}/zembrak")
install(FILES "${CMAKE_BINARY_DIR}/packaging/${ZEMBRAK_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_BINARY_DIR}/packaging/${ZEMBRAK_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size ${ZEMBRAK_ICON_SIZES})
  install(FILES "${zembrak_icon_dir}/zembrak-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${ZEMBRAK_APP_ID}.png")
endforeach()

# The Debian package: `cpack -G DEB` in the build folder (scripts/make-package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zembrak)
set(CPACK_PACKAGE_VERSION "${ZEMBRAK_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Zembrak developers")
set(CPACK_PACKAGE_CONTACT "The Zembrak developers <games@zembrak.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "snake arena game against AI rivals")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer a snake around a large round arena, eat glowing pellets to grow, boost at the cost of points and fight AI rivals; with a timed duel, looks bought with coins, a fortune wheel, daily rewards and achievements.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZEMBRAK_HOMEPAGE}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries' packages come from dpkg-shlibdeps; the fonts are found at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
# Chinese, Japanese and Korean names, and links opened in a browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wqy-zenhei, xdg-utils")
include(CPack)
