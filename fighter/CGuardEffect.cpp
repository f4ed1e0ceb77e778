/*
 * Plays the common guard model at the given world matrix, sorted into the PR_ALPHA priority.
 */
#include "fighter/CGuardEffect.h"

#include "engine/render/HGPriorityDictionary.h"

CGuardEffect::CGuardEffect(CFighter* fighter, const D3DXMATRIX& world)
    : CModelEffect(fighter, "dat\\Fighter\\Kyotsu\\guard.x", world) {
    m_Model.m_nPriority = HGPriorityDictionary::Lookup("PR_ALPHA");
}
