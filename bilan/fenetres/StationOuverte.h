#pragma once

class AnneesDossier;
class EtatApplication;

// The other years of the open record's place in its folder, shared by the
// windows that show them; followed anew each time the record is opened, saved
// or made new.
AnneesDossier& StationOuverte(EtatApplication& etat);
