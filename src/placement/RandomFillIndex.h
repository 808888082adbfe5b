#pragma once
// RandomFill's private part for its search index: what it
// keeps per section and per class of students. Included by RandomFill.cpp
// and RandomFillIndex.cpp only; how it works is written in
// RandomFillIndex.cpp.

#include "RandomFill.h"

#include <vector>

struct RandomFill::SectionIndex {
  // A class of students: the same match name (so the same sections fit) and
  // the same value in every balancing field (so the same holder counts are
  // compared). One heap of the fitting sections per class, built when the
  // class is first asked, keyed by a snapshot of the section's key.
  struct Class {
    int representative = 0;  // a student entry of the class
    bool built = false;
    bool scanOnly = false;          // over the memory budget: the class scans instead
    std::vector<int> member;        // slot -> section entry
    std::vector<quint32> snapshot;  // slot -> the key when pushed, then the section's version
    std::vector<quint32> heap;      // slots, smallest key on top
  };
  int fieldCount = 0;
  int stride = 0;                // words of one snapshot: the holder counts, the order (two), the version
  std::vector<quint64> order;    // section -> its place in the section order, as a key
  std::vector<quint32> version;  // section -> raised whenever its key changes
  quint32 nextStamp = 0;
  std::vector<int> classOf;  // student entry -> class
  std::vector<Class> classes;
  size_t budget = 0;  // slots all heaps may hold together
  size_t used = 0;
  std::vector<const quint32*> rows;  // the holder rows of the class asked
  std::vector<quint32> stash;        // slots the rules turned away during one search
  std::vector<quint32> key;          // a key being worked out
};
