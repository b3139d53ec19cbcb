/*
 * Fills one row per entry kind for WriteBackEntry and EndEntryWindow, which reach the document,
 * the stage and the common palette through these member pointers and so need no branch per kind.
 * The values go in by position, and the two refresh pointers share a type, so swapping them would
 * still compile: stage first, then common.
 */
#include "entry_editors/entry_write_back.h"

const cEntryWriteBack<cEdBlock> kBlockWriteBack = {
    &cStageDoc::m_lpEditBlock,        &cEdStage::m_BlockLayer,
    &cEdStage::m_BlockPalette,        &cEdCommonPalette::m_Blocks,
    &cEdStage::RefreshStageBlockInherit, &cEdStage::RefreshBlockInherit,
    kMaskBlock,                       &cStageEditWindow::OnBlockDataClosed,
    "デフォルトのブロックの変更",
};
const cEntryWriteBack<cEdChara> kCharaWriteBack = {
    &cStageDoc::m_lpEditChara,        &cEdStage::m_CharaLayer,
    &cEdStage::m_CharaPalette,        &cEdCommonPalette::m_Charas,
    &cEdStage::RefreshStageCharaInherit, &cEdStage::RefreshCharaInherit,
    kMaskChara,                       &cStageEditWindow::OnCharaDataClosed,
    "デフォルトのキャラの変更",
};
const cEntryWriteBack<cEdItem> kItemWriteBack = {
    &cStageDoc::m_lpEditItem,         &cEdStage::m_ItemLayer,
    &cEdStage::m_ItemPalette,         &cEdCommonPalette::m_Items,
    &cEdStage::RefreshStageItemInherit, &cEdStage::RefreshItemInherit,
    kMaskItem,                        &cStageEditWindow::OnItemDataClosed,
    "デフォルトのアイテムの変更",
};
