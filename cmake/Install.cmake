# Where an installed Quorvel keeps its files (the freedesktop and Debian
# places under the prefix), and the Debian package made from them with
# CPack (scripts/package). The programs look for their data in
# ../share/quorvel beside their own folder, so the same tree works from
# /usr and from any other prefix.

include(GNUInstallDirs)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(QVL_DATA_DIR ${CMAKE_INSTALL_DATADIR}/quorvel)
set(QVL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/quorvel)

install(TARGETS quorvel quorvel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_BINARY_DIR}/resources/sample/psSampleData.sqlite DESTINATION ${QVL_DATA_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/html_Help DESTINATION ${QVL_DATA_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/examples DESTINATION ${QVL_DATA_DIR})

# The desktop entry, the document type and the icons.
set(QUORVEL_EXEC quorvel)
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/org.quorvel.Quorvel.desktop.in
               ${PROJECT_BINARY_DIR}/resources/desktop/org.quorvel.Quorvel.desktop @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/resources/desktop/org.quorvel.Quorvel.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/org.quorvel.Quorvel.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME org.quorvel.Quorvel.xml)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME org.quorvel.Quorvel.svg)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/quorvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/mimetypes
        RENAME application-x-quorvel-document.svg)

# Manual pages: quorvel's is written by hand; quorvel-cli's is made from the
# program's own help texts, so it lists exactly the options the program has.
set(QVL_MAN_OUTPUT ${PROJECT_BINARY_DIR}/resources/man)
add_custom_command(
  OUTPUT ${QVL_MAN_OUTPUT}/quorvel.1.gz ${QVL_MAN_OUTPUT}/quorvel-cli.1.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${QVL_MAN_OUTPUT}
  COMMAND sh ${PROJECT_SOURCE_DIR}/resources/man/make-cli-manpage.sh $<TARGET_FILE:quorvel-cli>
          ${PROJECT_VERSION} > ${QVL_MAN_OUTPUT}/quorvel-cli.1
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/resources/man/quorvel.1 ${QVL_MAN_OUTPUT}/quorvel.1
  COMMAND gzip -9nf ${QVL_MAN_OUTPUT}/quorvel.1 ${QVL_MAN_OUTPUT}/quorvel-cli.1
  DEPENDS quorvel-cli ${PROJECT_SOURCE_DIR}/resources/man/make-cli-manpage.sh
          ${PROJECT_SOURCE_DIR}/resources/man/quorvel.1
  COMMENT "Making the manual pages"
  VERBATIM)
add_custom_target(quorvel_manpages ALL
  DEPENDS ${QVL_MAN_OUTPUT}/quorvel.1.gz ${QVL_MAN_OUTPUT}/quorvel-cli.1.gz)
install(FILES ${QVL_MAN_OUTPUT}/quorvel.1.gz ${QVL_MAN_OUTPUT}/quorvel-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Debian wants a copyright file and a compressed change log in the
# package's documentation folder.
set(QVL_CHANGELOG ${PROJECT_BINARY_DIR}/resources/debian/changelog)
configure_file(${PROJECT_SOURCE_DIR}/resources/debian/changelog.in ${QVL_CHANGELOG} @ONLY)
add_custom_command(
  OUTPUT ${QVL_CHANGELOG}.gz
  COMMAND gzip -9nkf ${QVL_CHANGELOG}
  DEPENDS ${QVL_CHANGELOG}
  VERBATIM)
add_custom_target(quorvel_changelog ALL DEPENDS ${QVL_CHANGELOG}.gz)
install(FILES ${QVL_CHANGELOG}.gz DESTINATION ${QVL_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright DESTINATION ${QVL_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "The Quorvel Developers")
set(CPACK_PACKAGE_CONTACT "The Quorvel Developers <developers@quorvel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "build next year's classes from a school's student information system")
# One line of the description each, under 80 characters: dpkg shows them so.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quorvel imports a school's students, courses, sections, teachers, houses,"
  "teams and terms from its student information system (over ODBC, or from"
  "the bundled sample school), places students into sections by hand or by"
  "automatic distribution with balancing, keeps every change undoable, and"
  "writes import files back. The package holds the desktop program, the"
  "command-line tool quorvel-cli, the sample school database, example"
  "documents and the help pages.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY quorvel)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quorvel.org")
# The libraries the programs link are found by dpkg-shlibdeps; what Qt loads
# as plug-ins at run time (the window system, the database drivers) is named
# here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, libqt6sql6-odbc, unixodbc")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "odbc-postgresql, libsqliteodbc, gnome-keyring, fonts-dejavu-core")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
