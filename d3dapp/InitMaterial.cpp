/*
 * Resets a material and gives its diffuse and ambient one colour.
 */
#include "d3dapp/InitMaterial.h"

void InitMaterial(D3DMATERIAL9& material, float r, float g, float b, float a) {
    material = D3DMATERIAL9{};
    material.Diffuse = material.Ambient = {r, g, b, a};
}
