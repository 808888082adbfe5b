# The property-list tree, its reader and its writer.
target_sources(quorvel_common PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/zelk_ArrayProperty.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_ArrayProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_DictProperty.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_DictProperty.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_PropertyCore.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_PropertyCore.h
  ${CMAKE_CURRENT_LIST_DIR}/zelk_PropertyList.cpp ${CMAKE_CURRENT_LIST_DIR}/zelk_PropertyList.h
)
