# The Debian package, built by CPack's DEB generator from the install rules
# of a tree configured with ZENTHRA_DEBIAN_LAYOUT (make package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zenthra)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Zenthra developers <zenthra@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://zenthra.github.io/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "first-person game of coloured shots against floating enemies")
# CPack indents each line and marks the empty one as Debian's control file
# wants; it does not wrap them.
set(CPACK_PACKAGE_DESCRIPTION "Walk one closed level of walls, stepping blocks and a lava pool, switch
your gun between white, red, green and blue, and destroy the seven
floating enemies, each only with a shot of its own colour. Then find the
exit door.

The game needs OpenGL 3.3; Mesa's software renderer is enough, so it
plays without a graphics card.")

# The libraries the game links, as dpkg-shlibdeps finds them, and Mesa's
# drivers, which it loads through libGL without linking them: llvmpipe
# among them draws where there is no graphics card. No font is read at run
# time (the text is drawn into the pictures at build time), so none is needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1-mesa-dri")
# Started from the menu, the launcher shows a failure in zenity's dialog, or
# else in xmessage's (x11-utils); without either it is only in its output.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity | x11-utils")

# The system's settings file is a conffile: dpkg keeps an administrator's
# edit of it across upgrades, and asks before it replaces one.
file(WRITE "${CMAKE_BINARY_DIR}/debian/conffiles" "${ZENTHRA_SYSTEM_SETTINGS}\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_BINARY_DIR}/debian/conffiles")

# Stripped, as Debian ships binaries; control files with the permissions
# Debian's tools expect.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(ZENTHRA_PACKAGE_OUTPUT_DIR "${CMAKE_BINARY_DIR}" CACHE PATH "The folder the .deb is written to")
set(CPACK_OUTPUT_FILE_PREFIX "${ZENTHRA_PACKAGE_OUTPUT_DIR}")
include(CPack)
