#pragma once
// The view class the document template makes. Until the layout view lands
// this is a plain view: an empty window that hands every command it does not
// handle to its document.

struct CRuntimeClass;

const CRuntimeClass* StandInViewClass();
