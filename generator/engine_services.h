#pragma once
// The placement engine's services registered with the model, so that the
// generator tables can take units out, weigh their possible cells and keep
// and restore timetable snapshots while they are built.
namespace generator {

void RegisterEngineServices();

}  // namespace generator
