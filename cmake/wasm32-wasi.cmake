# Cross build for WebAssembly (wasm32-wasi) with Debian's clang 19, lld 19,
# wasi-libc and libc++ for wasm32: the show as a module a web page runs.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-19)
set(CMAKE_CXX_COMPILER clang++-19)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# The show throws nothing, and the C++ library for wasm32 is built without exceptions.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)
# The compiler checks link a program; a library is enough to tell it works.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(NOCTIVA_WEB ON)
