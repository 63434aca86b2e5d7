# Installation (`cmake --install`) and the Debian package (`cpack -G DEB`).
#
#   bin/partvane, bin/partvane-headless      the commands
#   lib/partvane/partvane, movie-page/       the desktop program beside its movie page (the page and
#                                            its web movie player are found next to the program)
#   share/partvane/demo/                     the demo catalogue, opened when no folder is given
#   share/applications, share/icons          the desktop's menu entry
#   share/man/man1                           the manual page
#
# Configure with -DCMAKE_INSTALL_PREFIX=/usr for a package: the desktop program looks for the demo
# under the prefix it was built for.

include(GNUInstallDirs)

set(PV_PRIVATE_DIR lib/partvane)
set(PV_DATA_DIR ${CMAKE_INSTALL_DATADIR}/partvane)

# A relative symbolic link, made under DESTDIR and the prefix at install time.
function(pv_install_symlink target link)
    install(CODE "
        set(link \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${link}\")
        get_filename_component(folder \"\${link}\" DIRECTORY)
        file(MAKE_DIRECTORY \"\${folder}\")
        file(REMOVE \"\${link}\")
        file(CREATE_LINK \"${target}\" \"\${link}\" SYMBOLIC)
        message(STATUS \"Installing: \${link} -> ${target}\")
    ")
endfunction()

# Without a folder, the screenless program opens the demo installed with it (or the source's),
# as the desktop program does.
set(pv_screenless_programs partvane-headless)
if(NOT PV_BUILD_QT)
    list(APPEND pv_screenless_programs partvane)
endif()
foreach(program IN LISTS pv_screenless_programs)
    target_compile_definitions(${program} PRIVATE
        PV_INSTALLED_DEMO_DIR="${CMAKE_INSTALL_PREFIX}/${PV_DATA_DIR}/demo"
        PV_SOURCE_DEMO_DIR="${PROJECT_SOURCE_DIR}/demo")
endforeach()

install(TARGETS partvane-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(PV_BUILD_QT)
    set(PV_MOVIE_PAGE_SOURCE ${PROJECT_SOURCE_DIR}/src/qt/movie/page)
    set(PV_RUFFLE_SOURCE ${PROJECT_SOURCE_DIR}/node_modules/@ruffle-rs/ruffle)
    if(NOT EXISTS ${PV_RUFFLE_SOURCE}/ruffle.js)
        message(WARNING "The web movie player is not in ${PV_RUFFLE_SOURCE}: run scripts/install-movie-deps.sh "
                        "before installing or packaging, or the installed program shows no movies.")
    endif()
    install(TARGETS partvane RUNTIME DESTINATION ${PV_PRIVATE_DIR})
    pv_install_symlink(../${PV_PRIVATE_DIR}/partvane ${CMAKE_INSTALL_BINDIR}/partvane)
    install(DIRECTORY ${PV_MOVIE_PAGE_SOURCE}/ DESTINATION ${PV_PRIVATE_DIR}/movie-page)
    install(CODE "
        if(NOT EXISTS \"${PV_RUFFLE_SOURCE}/ruffle.js\")
            message(FATAL_ERROR \"${PV_RUFFLE_SOURCE}/ruffle.js: the web movie player is missing; \"
                                \"run scripts/install-movie-deps.sh\")
        endif()
    ")
    # The player's scripts, wasm modules and licences; its source maps only help a developer.
    install(DIRECTORY ${PV_RUFFLE_SOURCE}/ DESTINATION ${PV_PRIVATE_DIR}/movie-page/ruffle
            PATTERN "*.map" EXCLUDE PATTERN "README.md" EXCLUDE PATTERN "package.json" EXCLUDE)
else()
    install(TARGETS partvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo/ DESTINATION ${PV_DATA_DIR}/demo)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/partvane.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/partvane.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page, with the version filled in and compressed as Debian wants it.
find_program(PV_GZIP gzip REQUIRED)
configure_file(${PROJECT_SOURCE_DIR}/doc/partvane.1 ${CMAKE_CURRENT_BINARY_DIR}/man/partvane.1 @ONLY)
add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/man/partvane.1.gz
    COMMAND ${PV_GZIP} -9nkf ${CMAKE_CURRENT_BINARY_DIR}/man/partvane.1
    DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/partvane.1
    COMMENT "Compressing the manual page")
add_custom_target(partvane-manual ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/man/partvane.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/man/partvane.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
pv_install_symlink(partvane.1.gz ${CMAKE_INSTALL_MANDIR}/man1/partvane-headless.1.gz)

# -- the Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME partvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_CONTACT "Partvane developers <partvane@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive fastener catalogue")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "interactive fastener catalogue\n"
    " The host program of a catalogue of fasteners whose screens are movies: product\n"
    " sheets, a page history, search by standard number or keyword, an enquiry list sent\n"
    " by e-mail, print or spreadsheet, a feedback form and a Technical Assistant with a\n"
    " calculator, date calculator, unit conversions and wire-gauge tables.\n"
    " .\n"
    " Includes a demo catalogue, a screenless scripted driver (partvane-headless) and an\n"
    " installation check (partvane --check).")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
# Shared libraries (Qt 6, libxdo3, zlib1g, the C++ runtime) are found by dpkg-shlibdeps; what the
# program starts or loads by other means is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# (The movie page's browser process, libqt6webenginecore6-bin, comes with its library's entry.)
if(PV_BUILD_QT)
    # Qt loads its Wayland platform as a plugin, which dpkg-shlibdeps cannot see; the X11 one
    # comes with Qt's GUI library.
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-wayland")
    # Mail, web pages and the spreadsheet template are opened through the desktop's handlers.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
endif()
include(CPack)
