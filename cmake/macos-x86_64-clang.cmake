# Configures the project for macOS on x86-64 with clang, from any machine:
# `.ci/run` uses it to check the generated build commands where there is no
# macOS SDK, so nothing configured with it can be built there. The target
# names no OS version and -arch is left to the project: the deployment target
# and the architecture must come from the project's own settings.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET x86_64-apple-darwin)
# Without an SDK the compiler checks can compile but not link.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
