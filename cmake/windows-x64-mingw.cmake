# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads,
# which std::thread and std::mutex need in GCC 12).
#
# Libraries built for Windows (Qt, Graphviz) live in a prefix outside the
# clone; pass it as VELMORA_WINDOWS_PREFIX (tools/windows-qt.sh prints it).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_velmora_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_velmora_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_velmora_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_velmora_triple}-windres)
set(CMAKE_AR ${_velmora_triple}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${_velmora_triple}-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${_velmora_triple})
if(DEFINED VELMORA_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VELMORA_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${VELMORA_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# Keep try_compile and the Qt build from forgetting the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELMORA_WINDOWS_PREFIX)

# The GCC runtime stays in DLLs (libstdc++-6, libgcc_s_seh-1, libwinpthread-1),
# one copy shared by Qt and the programs; the package ships them.
