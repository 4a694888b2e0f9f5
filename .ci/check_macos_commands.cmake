# Checks the commands that build the macOS plug-in, as a configure for macOS
# writes them, without building anything:
#
#   ninja -C <build> -t commands frame/Phonlet2023.VellistoPlugin/Versions/A/Phonlet2023 > <file>
#   cmake -DCOMMANDS=<file> -P .ci/check_macos_commands.cmake
#
# Every object file the module links is compiled for x86-64 and macOS 10.15;
# the module is linked for the same, with its install name, its one run-path
# and its one export, against the host's framework alone; and the framework's
# install name is the load path the host gives it, which the module's load
# command copies at link time.
cmake_minimum_required(VERSION 3.25)

set(module_file "frame/Phonlet2023.VellistoPlugin/Versions/A/Phonlet2023")
set(framework_binary "VellistoModel.framework/Versions/A/VellistoModel")
set(framework_load_path "@executable_path/${framework_binary}")
set(object_libraries plugin_frame reading_service reading_data)

if(NOT DEFINED COMMANDS)
  message(FATAL_ERROR "usage: cmake -DCOMMANDS=<ninja -t commands output> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
file(STRINGS "${COMMANDS}" lines)

set(failures 0)
function(fail message)
  message(NOTICE "fault: ${message}")
  math(EXPR count "${failures} + 1")
  set(failures ${count} PARENT_SCOPE)
endfunction()

# The values that follow each occurrence of a flag given as two arguments.
function(values_of flag arguments out)
  set(values)
  set(take OFF)
  foreach(argument IN LISTS arguments)
    if(take)
      list(APPEND values "${argument}")
      set(take OFF)
    elseif(argument STREQUAL flag)
      set(take ON)
    endif()
  endforeach()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

# The values of every argument that starts with prefix.
function(suffixes_of prefix arguments out)
  set(values)
  string(LENGTH "${prefix}" length)
  foreach(argument IN LISTS arguments)
    string(FIND "${argument}" "${prefix}" at)
    if(at EQUAL 0)
      string(SUBSTRING "${argument}" ${length} -1 value)
      list(APPEND values "${value}")
    endif()
  endforeach()
  set(${out} "${values}" PARENT_SCOPE)
endfunction()

# Whether a command compiles or links for x86-64 and macOS 10.15, and for
# nothing else: one -arch, one deployment target, no versioned target triple.
function(check_platform what arguments)
  values_of(-arch "${arguments}" architectures)
  if(NOT architectures STREQUAL "x86_64")
    fail("${what}: architectures '${architectures}', not x86_64 alone")
  endif()
  suffixes_of(-mmacosx-version-min= "${arguments}" versions)
  if(NOT versions STREQUAL "10.15")
    fail("${what}: deployment targets '${versions}', not 10.15 alone")
  endif()
  values_of(-target "${arguments}" triples)
  suffixes_of(--target= "${arguments}" more_triples)
  foreach(triple IN LISTS triples more_triples)
    if(NOT triple MATCHES "^x86_64-apple-(darwin|macos|macosx)$")
      fail("${what}: target '${triple}' is not x86-64 for macOS without a version")
    endif()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# Each command as its argument list, by the file it writes.
set(outputs)
foreach(line IN LISTS lines)
  separate_arguments(arguments UNIX_COMMAND "${line}")
  values_of(-o "${arguments}" written)
  list(LENGTH written count)
  if(count EQUAL 1)
    list(APPEND outputs "${written}")
    set("command_${written}" "${arguments}")
  endif()
endforeach()

if(NOT DEFINED "command_${module_file}")
  message(FATAL_ERROR "${COMMANDS}: no command links ${module_file}")
endif()
set(link "${command_${module_file}}")

# The objects: every one from the module's three object libraries, each
# library contributing, each compiled for the platform.
set(contributing)
set(libraries)
foreach(argument IN LISTS link)
  if(argument MATCHES "\\.o$")
    if(argument MATCHES "/CMakeFiles/([A-Za-z0-9_]+)\\.dir/")
      set(library ${CMAKE_MATCH_1})
    else()
      set(library "")
    endif()
    if(NOT library IN_LIST object_libraries)
      fail("${argument}: an object from outside ${object_libraries}")
    endif()
    list(APPEND contributing ${library})
    if(NOT DEFINED "command_${argument}")
      fail("${argument}: no command compiles it")
    else()
      check_platform("${argument}" "${command_${argument}}")
    endif()
  elseif(argument MATCHES "^-l|\\.(a|dylib|tbd|so)$|^-framework$|^-weak_framework$")
    list(APPEND libraries "${argument}")
  elseif(argument MATCHES "${framework_binary}$")
    set(framework_file "${argument}")
  endif()
endforeach()
foreach(library IN LISTS object_libraries)
  if(NOT library IN_LIST contributing)
    fail("the module links no object of ${library}")
  endif()
endforeach()
list(LENGTH contributing object_count)

# The link itself.
check_platform("${module_file}" "${link}")
values_of(-install_name "${link}" install_names)
if(NOT install_names STREQUAL "/Phonlet2023.VellistoPlugin/Versions/A/Phonlet2023")
  fail("${module_file}: install name '${install_names}'")
endif()
suffixes_of(-Wl,-rpath, "${link}" run_paths)
if(NOT run_paths STREQUAL "@executable_path/../Frameworks")
  fail("${module_file}: run-paths '${run_paths}', not @executable_path/../Frameworks alone")
endif()
suffixes_of(-Wl,-exported_symbol "${link}" exports)
if(NOT exports STREQUAL ",_GetPlugIn")
  fail("${module_file}: exports '${exports}', not _GetPlugIn alone")
endif()
if(libraries)
  fail("${module_file}: links '${libraries}' besides the host's framework")
endif()

# The framework: linked by the module, and named by its own install name as
# the host names it.
if(NOT DEFINED framework_file)
  fail("${module_file}: does not link ${framework_binary}")
elseif(NOT DEFINED "command_${framework_file}")
  fail("${framework_file}: no command links it")
else()
  values_of(-install_name "${command_${framework_file}}" framework_names)
  if(NOT framework_names STREQUAL framework_load_path)
    fail("${framework_file}: install name '${framework_names}', not ${framework_load_path}")
  endif()
endif()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} faults in the macOS build commands")
endif()
message(STATUS "macOS build commands: ${object_count} objects for x86_64 and macOS 10.15; "
               "install name, run-path, export and framework load path as the host expects")
