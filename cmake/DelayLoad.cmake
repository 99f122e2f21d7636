# k274_delay_load(TARGET LIB...): links TARGET against the Windows system
# libraries LIB (user32, gdi32, ...) so that each DLL is loaded only when the
# program first calls into it. A run that never opens a window then never
# pays for loading the window system.
#
# MSVC does this itself (/DELAYLOAD). For MinGW, a delay-import library is
# made from the toolchain's own import library: every name it imports, through
# dlltool. It is made at configure time, again only when the import library
# changes.
function(k274_delay_load target)
  if(MSVC)
    foreach(lib IN LISTS ARGN)
      target_link_libraries(${target} PRIVATE ${lib})
      target_link_options(${target} PRIVATE /DELAYLOAD:${lib}.dll)
    endforeach()
    target_link_libraries(${target} PRIVATE delayimp)
    return()
  endif()
  if(NOT CMAKE_DLLTOOL OR NOT CMAKE_NM)
    message(FATAL_ERROR "delay-loading needs dlltool and nm of the toolchain")
  endif()
  set(dir ${CMAKE_BINARY_DIR}/delayload)
  file(MAKE_DIRECTORY ${dir})
  foreach(lib IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${lib}.a
      OUTPUT_VARIABLE implib OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${implib}" OR NOT EXISTS "${implib}")
      message(FATAL_ERROR "no import library lib${lib}.a for delay-loading")
    endif()
    set(delaylib ${dir}/lib${lib}_delay.a)
    if(NOT EXISTS ${delaylib} OR "${implib}" IS_NEWER_THAN ${delaylib})
      execute_process(COMMAND ${CMAKE_DLLTOOL} -I ${implib}
        OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE)
      execute_process(COMMAND ${CMAKE_NM} -g --defined-only ${implib}
        OUTPUT_VARIABLE symbols)
      string(REGEX MATCHALL " I __imp_[^\n]+" imports "${symbols}")
      list(TRANSFORM imports REPLACE "^ I __imp_" "")
      list(REMOVE_DUPLICATES imports)
      list(JOIN imports "\n" exports)
      file(WRITE ${dir}/${lib}.def "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
      execute_process(COMMAND ${CMAKE_DLLTOOL} -d ${dir}/${lib}.def -D ${dll} -y ${delaylib}
        RESULT_VARIABLE failed)
      if(failed OR NOT dll)
        file(REMOVE ${delaylib})
        message(FATAL_ERROR "could not make the delay-import library of ${lib}")
      endif()
    endif()
    # Listed before the toolchain's default libraries, so every call into the
    # DLL goes through the delay-import library.
    target_link_libraries(${target} PRIVATE ${delaylib})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${implib})
  endforeach()
endfunction()
