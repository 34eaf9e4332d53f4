// The script object library: a scene built in memory as a tree of script objects (parts,
// shapes, motions, sensors, colours, textures and the other entries) and written as a scene
// script (".qws") in text or binary form for the engine to load. Used by the plug-ins and the
// model importer.
#pragma once

#include "scriptobj/QWCore.h"
#include "scriptobj/QWEntries.h"
#include "scriptobj/QWFrame.h"
#include "scriptobj/QWScene.h"
#include "scriptobj/QWShapes.h"
#include "scriptobj/QWStream.h"
