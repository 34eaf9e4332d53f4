/*
 * Answers what kind of model object a pointer refers to, and holds the table of classes that
 * archives can create. The tests compare runtime class records, so an object also passes for the
 * classes its record names as bases. A null object gives false in each test, which lets callers
 * pass a lookup result straight in. One test finds the class by its name at run time, while the
 * others refer to a fixed record and need no lookup.
 */
#include "polyplug/kinds.h"

#include "polyplug/attr_disp.h"
#include "polyplug/ceiling.h"
#include "polyplug/color.h"
#include "polyplug/dimension.h"
#include "polyplug/door.h"
#include "polyplug/floor.h"
#include "polyplug/group.h"
#include "polyplug/lights.h"
#include "polyplug/part.h"
#include "polyplug/part_master.h"
#include "polyplug/pillar.h"
#include "polyplug/polygon.h"
#include "polyplug/raster.h"
#include "polyplug/symbol.h"
#include "polyplug/text.h"
#include "polyplug/wall.h"

namespace polyplug {

// Every class an archive may name. The kind tests are always linked, and this table makes the
// linker take each class's record with them, so that a program reading documents or the
// clipboard can create every class even when it calls none of them by name.
extern const classlib::CRuntimeClass* const kModelClasses[];
// A new class that documents or the clipboard may contain needs an entry here, or a program that
// never mentions it may be linked without its record. mdPolyline, mdPolygon and mdGroup have no
// entry, but the tests below refer to their records directly. The extern declaration above matters
// too: a const array at namespace scope would otherwise be private to this source. The closing
// null marks the end for code that walks the table without a count.
const classlib::CRuntimeClass* const kModelClasses[] = {&mdWall::runtimeClass,
                                                        &mdFloor::runtimeClass,
                                                        &mdCeiling::runtimeClass,
                                                        &mdPillar::runtimeClass,
                                                        &mdDoor::runtimeClass,
                                                        &mdString::runtimeClass,
                                                        &mdDimension::runtimeClass,
                                                        &mdPart::runtimeClass,
                                                        &mdPartMaster::runtimeClass,
                                                        &mdPartMasterArray::runtimeClass,
                                                        &mdAttrDisp::runtimeClass,
                                                        &mdColor::runtimeClass,
                                                        &mdColorArray::runtimeClass,
                                                        &md3DViewPoint::runtimeClass,
                                                        &md3DViewPointArray::runtimeClass,
                                                        &md3DLight::runtimeClass,
                                                        &md3DLightArray::runtimeClass,
                                                        &mdRaster::runtimeClass,
                                                        &mdSymbolPoint::runtimeClass,
                                                        &mdSymbolLine::runtimeClass,
                                                        &mdSymbolRect::runtimeClass,
                                                        &mdSymbolArc::runtimeClass,
                                                        &mdSymbol::runtimeClass,
                                                        &mdSymbolArray::runtimeClass,
                                                        &mdDoorMaster::runtimeClass,
                                                        &mdDoorMasterArray::runtimeClass,
                                                        nullptr};

// An unknown class name gives false, just like an object of another kind, so a misspelt name goes
// unnoticed by the caller.
bool IsKindOfName(const classlib::CObject* obj, const char* className) {
    if (!obj)
        return false;
    const classlib::CRuntimeClass* cls = classlib::CRuntimeClass::FromName(className);
    return cls && obj->IsKindOf(cls);
}

bool IsPolylineKind(const classlib::CObject* o) {
    return o && o->IsKindOf(&mdPolyline::runtimeClass);
}

// Floors pass this test as well, since mdFloor's record names mdPolygon as its base. Code that
// needs plain polygons only must rule out the derived classes itself.
bool IsPolygonKind(const classlib::CObject* o) {
    return o && o->IsKindOf(&mdPolygon::runtimeClass);
}

bool IsGroupKind(const classlib::CObject* o) {
    return o && o->IsKindOf(&mdGroup::runtimeClass);
}

} // namespace polyplug
