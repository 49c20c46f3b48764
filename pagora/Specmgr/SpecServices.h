// The spec services the composition engine calls while it breaks and draws
// lines, and the part of the engine's callback interface they serve (the
// tab lookup). The application's services derive from CBSpecServices and add
// fonts, drawing and references.
#pragma once

#include <cstdint>

#include "pagora/CT/SCAPPINT.h"
#include "pagora/CT/SCSPECRC.h"
#include "pagora/CT/SCTYPESP.h"

// The resolved record, small-capital step done; 0.
int32_t TSGetSpecRecord(const TypeSpec* spec, scSpecRecord& record);
// The next tab stop after x: the first explicit stop (slots 1-9, up to the
// first empty slot) beyond x, else the default interval's next multiple. An
// interval of 0 or below (a damaged or imported record) counts as 720.
int32_t TSNextTab(TypeSpec spec, scTabStop& tab, int32_t x);
int32_t TSGetPointSize(int32_t unused, TypeSpec spec);  // the resolved point size, twips
int32_t TSNoOp(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t);
uint16_t TSUpperCase(uint16_t character);  // CHToUpper

class CBSpecServices : public scAppServices {
public:
    // The paragraph spec's next tab stop as the engine's tab record.
    static int32_t NextTabRecord(const TypeSpec& paraSpec, scTabRecord& tab, int32_t position);

    int32_t SpecMgrNextTab(const TypeSpec& paraSpec, const TypeSpec& charSpec, scTabRecord& tab, int32_t position,
                           int32_t zero, int32_t lineNumber) override;
    int32_t SpecMgrGetColumnSpec(const TypeSpec& spec, void* appColumn) override;
};
