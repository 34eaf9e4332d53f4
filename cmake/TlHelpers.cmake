# Helpers shared by every directory.

# A build step's link in a folder the build lays out, made only when it is missing or wrong:
# COMMAND ${CMAKE_COMMAND} -DTARGET=<file> -DLINK=<path> -P ${TL_LINK_IF_DIFFERENT}
set(TL_LINK_IF_DIFFERENT ${CMAKE_CURRENT_LIST_DIR}/link_if_different.cmake)

# tl_precompile_qt(target): precompiled Qt headers for Qt-heavy targets.
function(tl_precompile_qt target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QObject>
    <QtGui/QImage> <QtGui/QPainter> <QtWidgets/QWidget>
    <string> <vector> <memory> <functional>)
endfunction()

# Test and benchmark programs link most of the suite statically, so their debug information
# would take gigabytes per build tree; they are linked without it unless TL_DEBUG_TESTS is on.
option(TL_DEBUG_TESTS "Keep debug information in test and benchmark programs" OFF)
function(tl_strip_program_debug target)
  if(NOT TL_DEBUG_TESTS)
    target_link_options(${target} PRIVATE -Wl,--strip-debug)
  endif()
endfunction()

# tl_add_gtest(NAME name SOURCES ... LIBS ... [QT] [NOT_WHOLE] [LABELS ...])
# One test executable, run through CTest. QT gives the Qt test main (QApplication, offscreen),
# otherwise the plain main; both run every test in a fresh temporary HOME and registry.
function(tl_add_gtest)
  cmake_parse_arguments(T "QT;NOT_WHOLE" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE tltest_main_qt ${T_LIBS})
  else()
    target_link_libraries(${T_NAME} PRIVATE tltest_main ${T_LIBS})
  endif()
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  tl_strip_program_debug(${T_NAME})
  set(props "")
  if(T_LABELS)
    set(props PROPERTIES LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests ${props})
  # NOT_WHOLE: a binary known to fail run whole, until what its cases leave behind is found.
  if(NOT T_NOT_WHOLE)
    tl_add_whole_test(${T_NAME} LABELS ${T_LABELS})
  endif()
endfunction()

# tl_add_whole_test(target [LABELS ...] [ENVIRONMENT ...]): the test binary run whole, as one
# process, beside its cases one per process: a test must not pass only because it runs alone.
function(tl_add_whole_test target)
  cmake_parse_arguments(W "" "" "LABELS;ENVIRONMENT" ${ARGN})
  add_test(NAME whole.${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(labels whole ${W_LABELS})
  # A whole binary runs all its cases in one process: it gets the time of many cases, not of one.
  set_tests_properties(whole.${target} PROPERTIES LABELS "${labels}" TIMEOUT 1800)
  if(W_ENVIRONMENT)
    set_tests_properties(whole.${target} PROPERTIES ENVIRONMENT "${W_ENVIRONMENT}")
  endif()
endfunction()

# tl_add_benchmark(NAME name SOURCES ... LIBS ...): a Google Benchmark program under build/bench.
function(tl_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark ${B_LIBS})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  tl_strip_program_debug(${B_NAME})
endfunction()
