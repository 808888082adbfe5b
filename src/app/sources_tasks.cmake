# Dialog helpers of the threaded tasks and utilities part (Part 12.5).
list(APPEND QVL_APP_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/zelk_Dialog.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_Dialog.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_DialogWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_DialogWindow.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_OK_Cancel_Container.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_OK_Cancel_Container.h
)
