/* Records of texture files read without opening them as textures of the model. Kept apart from
 * kx3d.h, as only the texture dialogs read them. */
#pragma once

#include "kx3d_types.h"

/* The reflection record of a texture file: kind, transparency and reflectance in percent, the
 * refraction index; and its specular record: specular and emission colours (three values 0 to 1
 * each) and the highlight power. 0 when the file holds the record, negative when the file or the
 * record is missing (the outputs are then left alone). */
KXAPI int32_t Mci_KTBGetRefInfoFromFile(const char* path, int32_t* kind, int32_t* transparency,
                                        float* refraction, int32_t* reflectance);
KXAPI int32_t Mci_KTBGetSpecularInfoFromFile(const char* path, float* specular, float* emission,
                                             float* power);
