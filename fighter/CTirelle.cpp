/*
 * Builds Tirelle's roster fighter with an empty table of create commands.
 */
#include "fighter/CTirelle.h"

CTirelle::CTirelle(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
    : CRosterFighter(ID, {}, parent, stage, side, hipIndex) {}
