/*
 * Fills a Direct3D 9 material with the engine's starting values, setting all five members.
 */
#include "engine/core/HGDefaultMaterial.h"

void InitDefaultMaterial(D3DMATERIAL9& material) {
    material.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    material.Specular = {0.0f, 0.0f, 0.0f, 0.0f};
    material.Emissive = {0.25f, 0.25f, 0.25f, 0.25f};
    material.Power = 5.0f;
}
