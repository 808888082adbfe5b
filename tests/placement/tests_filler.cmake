# The section filler: examples and properties, and the comparison
# of the optimised filler with a plain transcription of the rules.
list(APPEND QVL_TEST_SOURCES
  FillerFixtures.h
  FillerReference.h
  tst_SectionFiller.cpp
  tst_FillerEquivalence.cpp)
list(APPEND QVL_TEST_LIBS quorvel_placement)
