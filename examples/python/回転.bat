REM 選んだ図形を回転する（Python）
REM #jww
REM #cd
REM #h1
REM #1 回転の中心を指示してください (L)free (R)Read
REM #e
@echo off
python "%~dp0transform.py" rotate 90
