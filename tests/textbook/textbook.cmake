# Builds the test textbook (the sources beside this file) as the CTest
# fixture "textbook" into ${CMAKE_BINARY_DIR}/textbook/Data. Its audio cache
# stays in the build tree, so only the first run speaks anything.
if(TARGET quillbrook-content)
  set(QB_TEXTBOOK_DATA ${CMAKE_BINARY_DIR}/textbook/Data)
  add_test(NAME textbook.build
    COMMAND quillbrook-content build ${CMAKE_CURRENT_LIST_DIR} ${QB_TEXTBOOK_DATA}
            --cache ${CMAKE_BINARY_DIR}/textbook/.qb-build-cache)
  set_tests_properties(textbook.build PROPERTIES
    FIXTURES_SETUP textbook
    ENVIRONMENT "${QB_TEST_ENV}"
    TIMEOUT 900)
  # Subsystems whose tests read the test textbook; add yours here.
  set(QB_TEXTBOOK_USERS authoring reading tour)
endif()
