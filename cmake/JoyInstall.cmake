# Install rules and the Debian package: `cmake --install build --prefix P` puts the app in P/bin,
# its data folder in P/share/joyburrow (found from the binary's folder, so a moved prefix runs),
# and the desktop files (entry, icons, AppStream metadata, manual page) where desktops look.
# `scripts/package` turns the same install into a .deb with CPack.
if(JOY_FUZZ OR CMAKE_CROSSCOMPILING OR JOY_DATA_FROM)
  return()
endif()
include(GNUInstallDirs)

set(dist ${CMAKE_SOURCE_DIR}/dist)
set(joy_dist_out ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${joy_dist_out}/screenshots)

# Where the metadata says the screenshots are published (AppStream takes web addresses only);
# the same pictures are installed in share/joyburrow/screenshots.
set(JOY_SCREENSHOT_URL_BASE "https://joyburrow.example/screenshots" CACHE STRING
  "Web address the AppStream metadata gives for the screenshots")

# --- Screenshots, made by the binary headless at build time (a few simulated seconds each,
# with its own save and pictures folders so no run leaves anything outside the build tree).
set(screenshot_names menu catching coloring)
set(screenshot_args_menu --scene 0 --seconds 3.1)
set(screenshot_time_menu 3)
set(screenshot_args_catching --scene 1 --autoplay --seconds 11.1)
set(screenshot_time_catching 11)
set(screenshot_args_coloring --page unicorn --script ${dist}/screenshot-coloring.txt --seconds 3.6)
set(screenshot_time_coloring 3.5)
set(screenshot_files)
foreach(name ${screenshot_names})
  set(png ${joy_dist_out}/screenshots/${name}.png)
  set(scratch ${joy_dist_out}/screenshot-${name})
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${scratch}
    COMMAND ${CMAKE_COMMAND} -E env XDG_PICTURES_DIR=${scratch}/pictures
            $<TARGET_FILE:joyburrow> --headless --seed 1 ${screenshot_args_${name}}
            --save-dir ${scratch}/save --screenshot ${screenshot_time_${name}}:${png}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${scratch}
    DEPENDS joyburrow joy_data ${dist}/screenshot-coloring.txt
    COMMENT "screenshot ${name}.png" VERBATIM)
  list(APPEND screenshot_files ${png})
endforeach()

# --- The manual page, made from the binary's --help so the two never drift.
set(man_page ${joy_dist_out}/joyburrow.6)
add_custom_command(OUTPUT ${man_page}
  COMMAND ${CMAKE_COMMAND} -DJOYBURROW=$<TARGET_FILE:joyburrow> -DOUT=${man_page}
          -DVERSION=${PROJECT_VERSION} -DDATE=${JOY_RELEASE_DATE}
          -P ${CMAKE_SOURCE_DIR}/cmake/help_to_man.cmake
  DEPENDS joyburrow ${CMAKE_SOURCE_DIR}/cmake/help_to_man.cmake
  COMMENT "manual page joyburrow.6" VERBATIM)

# --- Desktop entry and AppStream metadata, from dist/ with the id, the version and the date.
set(JOY_SUMMARY "${PROJECT_DESCRIPTION}")
configure_file(${dist}/app.desktop.in ${joy_dist_out}/${JOY_APP_ID}.desktop @ONLY)
configure_file(${dist}/app.metainfo.xml.in ${joy_dist_out}/${JOY_APP_ID}.metainfo.xml @ONLY)

add_custom_target(joy_dist ALL DEPENDS ${screenshot_files} ${man_page})

install(TARGETS joyburrow RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${JOY_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/joyburrow)
install(FILES ${screenshot_files} DESTINATION ${CMAKE_INSTALL_DATADIR}/joyburrow/screenshots)
install(FILES ${joy_dist_out}/${JOY_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${joy_dist_out}/${JOY_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 64 128 256 512)
  install(FILES ${JOY_ICON_DIR}/${size}x${size}/${JOY_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${JOY_ICON_DIR}/scalable/${JOY_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
string(SUBSTRING "${JOY_RELEASE_DATE}" 0 4 JOY_RELEASE_YEAR)
configure_file(${dist}/copyright.in ${joy_dist_out}/copyright @ONLY)
install(FILES ${joy_dist_out}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- The Debian package (scripts/package). Its dependencies come from the binary's shared
# libraries (dpkg-shlibdeps); nothing needs maintainer scripts (desktops watch the folders).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME joyburrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Debian's one-line synopsis starts without an article.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "catching game, dodging game and coloring book for young children")
set(CPACK_PACKAGE_CONTACT "Joyburrow developers <developers@joyburrow.example>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY joyburrow)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's "games" section puts its binaries in /usr/games; this package keeps the layout of
# every other install (bin/joyburrow beside share/joyburrow).
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
file(READ ${dist}/package-description.txt joy_long_description)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${joy_long_description}")
# The changelog's date in the form Debian asks for (RFC 2822), from the release date.
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" _ "${JOY_RELEASE_DATE}")
math(EXPR y "${CMAKE_MATCH_1}")
math(EXPR m "1${CMAKE_MATCH_2} - 100")
math(EXPR d "1${CMAKE_MATCH_3} - 100")
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(day_names Sun Mon Tue Wed Thu Fri Sat)
math(EXPR i "${m} - 1")
list(GET month_offsets ${i} offset)
list(GET month_names ${i} month_name)
if(m LESS 3)
  math(EXPR y "${y} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${d}) % 7")
list(GET day_names ${weekday} day_name)
set(JOY_RELEASE_DATE_RFC2822 "${day_name}, ${CMAKE_MATCH_3} ${month_name} ${CMAKE_MATCH_1} 12:00:00 +0000")
# The manual page and the changelog go in compressed, as Debian keeps them.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/deb_tidy.cmake)
set(CPACK_JOY_CHANGELOG ${joy_dist_out}/changelog.Debian)
configure_file(${dist}/changelog.Debian.in ${CPACK_JOY_CHANGELOG} @ONLY)
include(CPack)
