#pragma once
// Chief header of the placement engine and the generation runs: what the
// other subsystems use of them.
#include "generator/engine_services.h"
