# Undo center and actions.
list(APPEND QVL_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UndoTestFixtures.h
  ${CMAKE_CURRENT_LIST_DIR}/tst_UndoActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tst_UndoCenter.cpp
)
list(APPEND QVL_TEST_LIBS quorvel_undo)
