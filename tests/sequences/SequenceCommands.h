#pragma once
// The commands a random sequence draws from: everything a user does without
// typing free text, each through the same library function the window and
// quorvel-cli call, its choices drawn from the sequence's generator. A new
// command joins the sequences with one entry in Table().

#include "SequenceWorld.h"

#include <QRandomGenerator>
#include <QString>

#include <functional>
#include <vector>

namespace Sequences {

struct Command {
  const char* name;
  // Runs once on the world; the choices come from rng. Whether it changed
  // anything is the command's own business: the checks look at the document.
  std::function<void(World&, QRandomGenerator&)> run;
};

// Every command, in a fixed order (a seed replays only with the same table).
const std::vector<Command>& Table();

}  // namespace Sequences
