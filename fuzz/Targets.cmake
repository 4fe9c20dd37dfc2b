# Every fuzz target: its libFuzzer entry, the library it exercises and its seed
# corpus, all relative to fuzz/. fuzz/CMakeLists.txt builds them for libFuzzer
# (clang, -DHYDROVA_FUZZ=ON, see fuzz/run); tests/fuzz builds the same entries
# with the normal compiler into tests that replay each seed corpus, so that a
# target that stops building or an input that starts crashing fails the suite.
set(HYDROVA_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(HYDROVA_FUZZ_TARGETS jet_sql_fuzzer archive_text_fuzzer archive_record_fuzzer)

set(jet_sql_fuzzer_ENTRY JetSqlFuzzer.cpp)
set(jet_sql_fuzzer_LIBRARY hydrova_jet)
set(jet_sql_fuzzer_CORPUS corpus)

set(archive_text_fuzzer_ENTRY archive/ArchiveTextFuzzer.cpp)
set(archive_text_fuzzer_LIBRARY hydrova_import_archive)
set(archive_text_fuzzer_CORPUS archive/archive_text_fuzzer_corpus)

set(archive_record_fuzzer_ENTRY archive/ArchiveRecordFuzzer.cpp)
set(archive_record_fuzzer_LIBRARY hydrova_import_archive)
set(archive_record_fuzzer_CORPUS archive/archive_record_fuzzer_corpus)

# An entry left out of the list would be neither fuzzed nor replayed.
file(GLOB_RECURSE HYDROVA_FUZZ_ENTRIES CONFIGURE_DEPENDS RELATIVE ${HYDROVA_FUZZ_DIR} ${HYDROVA_FUZZ_DIR}/*Fuzzer.cpp)
foreach(entry IN LISTS HYDROVA_FUZZ_ENTRIES)
  set(listed FALSE)
  foreach(target IN LISTS HYDROVA_FUZZ_TARGETS)
    if(${target}_ENTRY STREQUAL entry)
      set(listed TRUE)
    endif()
  endforeach()
  if(NOT listed)
    message(FATAL_ERROR "fuzz/${entry} is the entry of no fuzz target: list it in fuzz/Targets.cmake")
  endif()
endforeach()
