/*
 * Keeps the latest copies of both fighters' records and the outcome of reading the script, and
 * turns each request into a "StatusChange" message whose argument is the request's address.
 */
#include "fighter/CFighterController.h"

#include <utility>

CFighterController::CFighterController(HGMessageListener* fighter, CanExecuteFunc canExecute)
    : m_CanExecute(std::move(canExecute)), m_dwRightSide(0) {
    AddListener(fighter);
    SetEnabled(0);
}

void CFighterController::SetStates(const CFighterState& own, const CFighterState& opponent,
                                   uint32_t rightSide) {
    m_OwnState = own;
    m_OpponentState = opponent;
    m_dwRightSide = rightSide;
}

void CFighterController::NoteScript(const CString& path, bool read) {
    // A read clears any earlier problem; a failure replaces it, so path "a.txt" gives "a.txt
    // cannot be read".
    m_strLoadProblem = read ? CString() : path + " cannot be read";
}

void CFighterController::SendRequest(const CString& request) {
    const CString message("StatusChange");
    Send(&message, reinterpret_cast<uintptr_t>(&request));
}
