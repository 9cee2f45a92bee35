# Cross build of the Windows player on Debian: MinGW-w64 for 64-bit Windows, with the POSIX thread model
# that std::thread needs (g++-mingw-w64-x86-64-posix). Use it as
#   cmake -S . -B build-win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TALIRO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${TALIRO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TALIRO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TALIRO_MINGW_TRIPLE}-windres)

# Headers and libraries come from the MinGW tree only; programs (ninja, the code generators) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TALIRO_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every program carries its C++ runtime, libgcc and winpthread inside: only DLLs that ship with Windows
# are left to load.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
