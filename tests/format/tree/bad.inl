int  bad( ) ;
