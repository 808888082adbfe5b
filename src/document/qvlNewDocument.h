#pragma once
// A new, empty document with its document canvas: what the window, the
// command-line tool and the tests open files into.

#include <memory>

class qvlDocument;

std::unique_ptr<qvlDocument> qvlNewDocument();
