# Building and shipping external transforms on jwwgaibu: the tool with its
# batch files, and the release archive a Jw_cad user unpacks.
#
#   jwwgaibu_add_transform(<target> [SOURCES src...] BATCH file.bat.in...)
#
# Builds the executable <target> from SOURCES, linked with jwwgaibu (with no
# SOURCES, <target> is an executable made before, as one with resources of
# its own), and writes one batch file per template beside it, named as the
# template without ".in": in code page 932 with CR LF, as the host reads
# them, from a UTF-8 template with any line ends. @TRANSFORM_EXE@ in a
# template is the executable's file name, @PROJECT_VERSION@ and the other
# @VARIABLES@ are CMake's. Configuring stops, naming the file, when a
# template is missing or lacks the "REM #jww" or "REM #e" line, and naming
# the line when it holds a character code page 932 has no form for. The
# conversion uses iconv.
#
#   jwwgaibu_package(NAME <folder> TRANSFORMS <target>... LICENSE <file>
#                    CHANGELOG <file> [VERSION <version>] [FILES <file>...]
#                    [COMPONENT <component>])
#
# The release archive <folder>-<version>-win64.zip (win32 on 32-bit
# Windows; the system's name elsewhere): a folder <folder>/ holding each
# transform's executable and batch files, the FILES (a guide, as they are),
# LICENSE and CHANGELOG (under those names, with CR LF). The version is the
# project's unless given. The files form the install component <component>
# ("user" unless given), which a plain `cmake --install` leaves out; CPack
# packs it alone: `cmake --build BUILD --target package`. Once per project.
include_guard(GLOBAL)

function(_jwwgaibu_fail file what)
  message(FATAL_ERROR "jwwgaibu: ${file}: ${what}")
endfunction()

# The UTF-8 template `template` as `out`: code page 932, every line ending
# in CR LF.
function(_jwwgaibu_batch_file template out exe)
  if(NOT IS_ABSOLUTE "${template}")
    set(template "${CMAKE_CURRENT_SOURCE_DIR}/${template}")
  endif()
  if(NOT EXISTS "${template}" OR IS_DIRECTORY "${template}")
    _jwwgaibu_fail("${template}" "no such batch file template")
  endif()
  find_program(JWWGAIBU_ICONV iconv)
  if(NOT JWWGAIBU_ICONV)
    _jwwgaibu_fail("${template}" "iconv is needed to write the batch file in code page 932")
  endif()

  set(TRANSFORM_EXE "${exe}")
  get_filename_component(name "${out}" NAME)
  set(work "${CMAKE_CURRENT_BINARY_DIR}/jwwgaibu_batch")
  configure_file("${template}" "${work}/${name}.utf8" @ONLY)
  file(READ "${work}/${name}.utf8" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\r" "\n" text "${text}")
  if(NOT text MATCHES "\n$")
    string(APPEND text "\n")
  endif()

  string(TOLOWER "${text}" lower)
  foreach(directive "#jww" "#e")
    if(NOT lower MATCHES "(^|\n)[ \t]*rem[ \t]+${directive}[ \t]*\n")
      _jwwgaibu_fail("${template}"
        "no \"REM ${directive}\" line: the host would not take it for an external transform")
    endif()
  endforeach()

  string(REPLACE "\n" "\r\n" crlf "${text}")
  file(WRITE "${work}/${name}.crlf" "${crlf}")
  execute_process(COMMAND "${JWWGAIBU_ICONV}" -f UTF-8 -t CP932 "${work}/${name}.crlf"
    OUTPUT_FILE "${work}/${name}.cp932" RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    # Line by line, to name the first that does not convert.
    set(number 0)
    set(rest "${text}")
    while(NOT rest STREQUAL "")
      math(EXPR number "${number} + 1")
      string(FIND "${rest}" "\n" end)
      string(SUBSTRING "${rest}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${rest}" ${end} -1 rest)
      file(WRITE "${work}/${name}.line" "${line}")
      execute_process(COMMAND "${JWWGAIBU_ICONV}" -f UTF-8 -t CP932 "${work}/${name}.line"
        OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE line_status)
      if(NOT line_status EQUAL 0)
        _jwwgaibu_fail("${template}:${number}"
          "a character that is not UTF-8 or has no form in code page 932: ${line}")
      endif()
    endwhile()
    _jwwgaibu_fail("${template}" "iconv could not convert it to code page 932")
  endif()
  # Written only when it changes, so that what depends on it is not rebuilt.
  file(COPY_FILE "${work}/${name}.cp932" "${out}" ONLY_IF_DIFFERENT)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${template}")
endfunction()

function(jwwgaibu_add_transform target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;BATCH")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "jwwgaibu_add_transform(${target}): unknown arguments "
      "${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_BATCH)
    message(FATAL_ERROR "jwwgaibu_add_transform(${target}): no BATCH template: the host "
      "starts a transform only through a batch file")
  endif()
  if(arg_SOURCES)
    add_executable(${target} ${arg_SOURCES})
    target_link_libraries(${target} PRIVATE jwwgaibu::jwwgaibu)
  elseif(NOT TARGET ${target})
    message(FATAL_ERROR "jwwgaibu_add_transform(${target}): no SOURCES and no such target")
  endif()

  get_target_property(dir ${target} RUNTIME_OUTPUT_DIRECTORY)
  if(NOT dir)
    get_target_property(dir ${target} BINARY_DIR)
  endif()
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  if(WIN32)
    set(exe "${output_name}.exe")
  else()
    set(exe "${output_name}")
  endif()
  foreach(template IN LISTS arg_BATCH)
    get_filename_component(name "${template}" NAME)
    string(REGEX REPLACE "\\.in$" "" name "${name}")
    _jwwgaibu_batch_file("${template}" "${dir}/${name}" "${exe}")
    set_property(TARGET ${target} APPEND PROPERTY JWWGAIBU_BATCH_FILES "${dir}/${name}")
  endforeach()
endfunction()

function(jwwgaibu_package)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME;VERSION;LICENSE;CHANGELOG;COMPONENT"
    "TRANSFORMS;FILES")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "jwwgaibu_package: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  foreach(required NAME TRANSFORMS LICENSE CHANGELOG)
    if(NOT arg_${required})
      message(FATAL_ERROR "jwwgaibu_package: no ${required}")
    endif()
  endforeach()
  if(NOT arg_VERSION)
    set(arg_VERSION ${PROJECT_VERSION})
  endif()
  if(NOT arg_COMPONENT)
    set(arg_COMPONENT user)
  endif()
  set(folder ${arg_NAME})
  set(to DESTINATION ${folder} COMPONENT ${arg_COMPONENT} EXCLUDE_FROM_ALL)

  foreach(t IN LISTS arg_TRANSFORMS)
    get_target_property(batch ${t} JWWGAIBU_BATCH_FILES)
    if(NOT batch)
      message(FATAL_ERROR "jwwgaibu_package: ${t} has no batch files (jwwgaibu_add_transform)")
    endif()
    install(TARGETS ${t} RUNTIME ${to})
    install(FILES ${batch} ${to})
  endforeach()
  if(arg_FILES)
    install(FILES ${arg_FILES} ${to})
  endif()
  # Notepad of older Windows shows LF-only text on one line.
  set(work "${CMAKE_CURRENT_BINARY_DIR}/jwwgaibu_package")
  foreach(kind LICENSE CHANGELOG)
    if(NOT EXISTS "${arg_${kind}}")
      _jwwgaibu_fail("${arg_${kind}}" "no such file for the archive's ${kind}")
    endif()
    configure_file("${arg_${kind}}" "${work}/${kind}" @ONLY NEWLINE_STYLE CRLF)
    install(FILES "${work}/${kind}" ${to})
  endforeach()

  if(WIN32)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
      set(system win64)
    else()
      set(system win32)
    endif()
  else()
    string(TOLOWER "${CMAKE_SYSTEM_NAME}" system)
  endif()
  # Read by cpack before it packs: the names in the archive are UTF-8, as in
  # the build tree, whatever the caller's locale, so that the archive writer
  # takes them as such and marks them UTF-8 for Windows' unpacker.
  file(WRITE "${work}/CPackLocale.cmake" "set(ENV{LC_ALL} C.UTF-8)\n")
  set(CPACK_PACKAGE_NAME ${folder})
  set(CPACK_PACKAGE_VERSION ${arg_VERSION})
  set(CPACK_PACKAGE_FILE_NAME ${folder}-${arg_VERSION}-${system})
  set(CPACK_GENERATOR ZIP)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${folder};${arg_COMPONENT};/")
  set(CPACK_SOURCE_GENERATOR "")
  set(CPACK_PROJECT_CONFIG_FILE "${work}/CPackLocale.cmake")
  include(CPack)
endfunction()
