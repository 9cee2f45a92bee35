# The bare player carries its libraries inside: FLTK, libjpeg-turbo and giflib are linked from their
# static archives; only the desktop's X11, fontconfig, FreeType and C libraries stay shared.
find_package(PkgConfig REQUIRED)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
find_package(X11 REQUIRED)

find_library(FLTK_STATIC_LIB NAMES libfltk.a REQUIRED)
find_path(FLTK_INCLUDE_DIR FL/Fl.H REQUIRED)
add_library(fltk_static INTERFACE)
target_include_directories(fltk_static SYSTEM INTERFACE ${FLTK_INCLUDE_DIR})
# fontconfig by its plain name: the imported target would be merged with graphics' use of it, which comes
# first on the line, and a program that does not use it before FLTK would then miss FLTK's fontconfig calls.
target_link_libraries(fltk_static INTERFACE ${FLTK_STATIC_LIB}
  Xrender Xcursor Xfixes Xext Xft Xinerama fontconfig X11 pthread m dl)

find_library(JPEG_STATIC_LIB NAMES libjpeg.a REQUIRED)
add_library(jpeg_static INTERFACE)
target_link_libraries(jpeg_static INTERFACE ${JPEG_STATIC_LIB})

find_library(GIF_STATIC_LIB NAMES libgif.a REQUIRED)
add_library(gif_static INTERFACE)
target_link_libraries(gif_static INTERFACE ${GIF_STATIC_LIB})
