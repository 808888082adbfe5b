# Dialog helpers that go with the threaded tasks.
list(APPEND QVL_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/zelk_Dialog.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_Dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_DialogWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_DialogWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_OK_Cancel_Container.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_OK_Cancel_Container.h
)
