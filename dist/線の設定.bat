REM k274 ‚ÌüFEüŽíEü•‚ðÝ’è‚·‚é
REM #jww
REM #cd
REM #e
@echo off
k274.exe
