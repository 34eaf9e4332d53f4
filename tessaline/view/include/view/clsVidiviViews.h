// The stored camera views of the parts the floor plan built, which the main window offers as
// floor-plan views. One list for the program, refilled whenever the floor-plan ids are reloaded;
// its engine views exist only between CreateViews and DeleteViews.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::clsVidiviViews {

struct View {
    int32_t id = 0; // the floor-plan id of the part that carries the view
    float position[3] = {}, direction[3] = {};
    float fovy = 0, bank = 0, dist = 0;
    QString name;
    int32_t view = -1; // the engine view, -1 while none exists
};

void Class_Initialize();
void Clear();
void Add(int32_t id, const float position[3], const float direction[3], float fovy, float bank,
         float dist, const QString& name);
int32_t Count();
bool Contains(int32_t id);
// `index` from 0; false, with the outputs untouched, outside the list.
bool GetViewAt(int32_t index, int32_t& id, float position[3], float direction[3], float& fovy,
               float& bank, float& dist, QString& name);
// The first entry with the id.
bool GetViewById(int32_t id, float position[3], float direction[3], float& fovy, float& bank,
                 float& dist, QString& name);
void GetViewNameAt(int32_t index, QString& name, bool& found);
// The engine view of the entry at `index`, -1 when there is none.
int32_t EngineViewAt(int32_t index);
// Makes an engine view for each entry that has none and points its camera as stored.
void CreateViews();
void DeleteViews();

} // namespace tessaline::clsVidiviViews
